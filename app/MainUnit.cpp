/*
 * Wires up the main window and carries out its translation, editing and dialog commands. The
 * constructor builds the menus and timer, binds the events and then sets the starting state.
 * Translation direction, Morse variant and separator live in variables outside the class, which
 * the handlers here update and TranslateClick reads to decide which field is the source and which
 * the target. Commands that open another window use its global pointer without a null check, so
 * those windows must have been created before a command runs.
 */
#include "app/MainUnit.h"

#include "about/InfoUnit.h"
#include "app/PrintUnit.h"
#include "app/SettingsUnit.h"
#include "app/TableUnit.h"
#include "app/resources/Pictures.h"
#include "engine/MorseCode.h"
#include "platform/Application.h"
#include "platform/Guard.h"
#include "platform/MenuBarGlyphStyle.h"
#include "platform/MenuItem.h"
#include "platform/Timer.h"
#include "quiz/QuizUnit.h"

#include <QMenu>
#include <QTimer>

TMainForm* MainForm = nullptr;

namespace {

using platform::Guarded;

constexpr int kShowIntroInterval = 500;

} // namespace

TMainForm::TMainForm(QWidget* parent)
    : platform::TForm(parent), ImageList1(QString::fromLatin1(pictures::kGlyphs), 16) {
    setupUi(this);
    platform::UseMenuBarGlyphs(MainMenu1);
    StatusBar1->SetPanels({300, 50});

    // The context menu holds actions that setupUi has already made, so it can be filled only after
    // that call; their handlers are attached later, in BindEvents.
    MainPopupMenu = new QMenu(this);
    MainPopupMenu->setObjectName(QStringLiteral("MainPopupMenu"));
    MainPopupMenu->addAction(Listen2);
    MainPopupMenu->addAction(trackmode1);
    MainPopupMenu->addSeparator();
    MainPopupMenu->addAction(Reversetranslationway2);
    MainPopupMenu->addSeparator();
    MainPopupMenu->addAction(Viewtable2);
    MainPopupMenu->addSeparator();
    MainPopupMenu->addAction(Print2);
    // The two fields show their own edit menu; the rest of the window this one.
    SetPopupMenu(MainPopupMenu);

    ApplyFormDescription(&ImageList1);

    // The timer runs from the moment the window exists.
    ShowIntroFormTimer =
        platform::CreateTimer(this, QStringLiteral("ShowIntroFormTimer"), kShowIntroInterval, true);

    // Must follow the creation of ShowIntroFormTimer, which it connects. The timer is already
    // running by then, but its timeout is delivered by the event loop, so no tick is lost.
    BindEvents();
    FormCreate();
}

// Keeps only the addresses. It has to run before the first playback, since Clock() dereferences
// m_clock, which is null until then.
void TMainForm::UseSound(platform::TMediaPlayer& player, platform::IClock& clock) {
    MorsePlayer = &player;
    m_clock = &clock;
}

void TMainForm::BindEvents() {
    connect(this, &TForm::Activated, this, &TMainForm::FormActivate);
    connect(this, &TForm::Shown, this, &TMainForm::FormShow);
    // Unlike the other handlers, FormClose does not wrap its work in Guarded: a failed registry
    // write has to leave it as an exception for the window to stay open.
    OnClose = [this] { FormClose(); };
    connect(ShowIntroFormTimer, &QTimer::timeout, this, &TMainForm::ShowIntroFormTimerTimer);
    connect(Translate, &QPushButton::clicked, this, &TMainForm::TranslateClick);
    connect(ComboBox1, &platform::TComboBox::Change, this, &TMainForm::ComboBox1Change);

    // The inner lambda copies the handler pointer because it is called long after bind has
    // returned.
    const auto bind = [this](QAction* item, void (TMainForm::*handler)()) {
        platform::BindMenuItem(item, [this, handler] { (this->*handler)(); });
    };
    bind(Exit1, &TMainForm::Exit1Click);
    bind(Cut1, &TMainForm::Cut1Click);
    bind(Copy1, &TMainForm::Copy1Click);
    bind(Paste1, &TMainForm::Paste1Click);
    bind(Clear1, &TMainForm::Clear1Click);
    bind(Cut2, &TMainForm::Cut2Click);
    bind(Copy2, &TMainForm::Copy2Click);
    bind(Paste2, &TMainForm::Paste2Click);
    bind(Clear2, &TMainForm::Clear2Click);
    bind(Listen1, &TMainForm::Listen1Click);
    // Items ending in 2 or 1 that repeat a menu bar command in the context menu share its handler,
    // so both copies act alike.
    bind(Listen2, &TMainForm::Listen1Click);
    bind(trackmode, &TMainForm::trackmodeClick);
    bind(trackmode1, &TMainForm::trackmodeClick);
    bind(Reversetranslationway1, &TMainForm::Reversetranslationway1Click);
    bind(Reversetranslationway2, &TMainForm::Reversetranslationway1Click);
    bind(Changeseparator1, &TMainForm::Changeseparator1Click);
    bind(Viewtable1, &TMainForm::Viewtable1Click);
    bind(Viewtable2, &TMainForm::Viewtable1Click);
    bind(Print1, &TMainForm::Print1Click);
    bind(Print2, &TMainForm::Print1Click);
    bind(Quiz1, &TMainForm::Quiz1Click);
    bind(index1, &TMainForm::index1Click);
    bind(About1, &TMainForm::About1Click);
}

QString TMainForm::DirectionText(bool textToMorse) {
    return textToMorse ? QStringLiteral(" Translation way is :  TEXT >>> MORSE")
                       : QStringLiteral(" Translation way is :  MORSE >>> TEXT");
}

void TMainForm::FormCreate() {
    Guarded([&] {
        // Starting values only: FormShow may replace the variant with the stored one, and
        // TranslateClick reads the separator afresh.
        TranslationWay = true;
        InvertedMorse = false;
        SeparatorChar = ' ';
        StatusBar1->SetPanelText(0, DirectionText(TranslationWay));
    });
}

void TMainForm::TranslateClick() {
    Guarded([&] {
        // Taken from the settings dialog at each translation, so a separator loaded from the
        // registry counts even if the dialog was never opened.
        SeparatorChar = SeparatorFromItem(SettingsForm->SeparatorItem());
        if (TranslationWay) {
            const std::string text = CleanScreen->Text();
            // An empty source leaves the target field as it was instead of clearing it.
            if (!text.empty()) {
                DirtyScreen->SetText(engine::TextToMorse(text, InvertedMorse, SeparatorChar));
            }
        } else {
            const std::string morse = DirtyScreen->Text();
            if (!morse.empty()) {
                CleanScreen->SetText(engine::MorseToText(morse, InvertedMorse, SeparatorChar));
            }
        }
    });
}

void TMainForm::Reversetranslationway1Click() {
    Guarded([&] {
        // Only the direction and its caption change; both fields keep their text until the next
        // Translate.
        TranslationWay = !TranslationWay;
        StatusBar1->SetPanelText(0, DirectionText(TranslationWay));
    });
}

void TMainForm::ComboBox1Change() {
    // Item 1 is the inverted variant; any other index, including -1 for no selection, means the
    // normal one. The settings load applies the same rule, so the two must change together.
    Guarded([&] { InvertedMorse = ComboBox1->ItemIndex() == 1; });
}

void TMainForm::Exit1Click() {
    Guarded([&] { Close(); });
}

void TMainForm::Cut1Click() {
    Guarded([&] { CleanScreen->CutToClipboard(); });
}
void TMainForm::Copy1Click() {
    Guarded([&] { CleanScreen->CopyToClipboard(); });
}
void TMainForm::Paste1Click() {
    Guarded([&] { CleanScreen->PasteFromClipboard(); });
}
void TMainForm::Clear1Click() {
    Guarded([&] { CleanScreen->Clear(); });
}
void TMainForm::Cut2Click() {
    Guarded([&] { DirtyScreen->CutToClipboard(); });
}
void TMainForm::Copy2Click() {
    Guarded([&] { DirtyScreen->CopyToClipboard(); });
}
void TMainForm::Paste2Click() {
    Guarded([&] { DirtyScreen->PasteFromClipboard(); });
}
void TMainForm::Clear2Click() {
    Guarded([&] { DirtyScreen->Clear(); });
}

void TMainForm::Changeseparator1Click() {
    Guarded([&] { SettingsForm->ShowModal(); });
}

void TMainForm::index1Click() {
    Guarded([&] { platform::Application().HelpCommand(platform::kHelpContents, 0); });
}

void TMainForm::Viewtable1Click() {
    // Modeless: on a window already open this only brings it to the front.
    Guarded([&] {
        // The table gets the variant's name only here: a later change in ComboBox1 reaches an open
        // table when this command is run again.
        TableForm->SetVariantName(ComboBox1->Text());
        TableForm->Show();
    });
}

void TMainForm::About1Click() {
    Guarded([&] {
        // The same form object is shown each time, so the page left open last time has to be reset
        // to the first.
        InfoForm->PageControl1->SetActivePageIndex(0);
        InfoForm->ShowModal();
    });
}

void TMainForm::ShowSeparator() {
    Guarded([&] {
        // Shows SeparatorChar as it stands, so the new character must be stored there before
        // SeparatorChosen is emitted.
        StatusBar1->SetPanelText(1, QStringLiteral("Separator is : ") + QLatin1Char(SeparatorChar));
    });
}

void TMainForm::Print1Click() {
    Guarded([&] { PrintForm->ShowModal(); });
}

void TMainForm::Quiz1Click() {
    Guarded([&] { QuizForm->ShowModal(); });
}
