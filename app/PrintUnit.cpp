#include "app/PrintUnit.h"

#include "platform/Application.h"
#include "platform/Guard.h"
#include "platform/Memo.h"
#include "platform/Printer.h"

#include <string_view>

TPrintForm* PrintForm = nullptr;

namespace {

// Where the text starts, and how far inside every edge of the printable area
// it stays, in the printer's device pixels.
constexpr int kInset = 200;

// The lines that Print assembles, each followed by CR LF: the text field's text
// if `withText`, then the heading and the Morse field's text if `withMorse`,
// then the footer.
std::string PrintedLines(bool withText, bool withMorse, const std::string& text,
                         const std::string& morse) {
    std::string lines;
    const auto add = [&lines](std::string_view line) {
        lines += line;
        lines += "\r\n";
    };
    if (withText) add(text);
    if (withMorse) {
        add("Translation (Morse code):");
        add(morse);
    }
    add("Created with Tiravo 2.0");
    return lines;
}

} // namespace

TPrintForm::TPrintForm(QWidget* parent) : platform::TForm(parent) {
    setupUi(this);
    ApplyFormDescription();
    connect(BitBtn1, &QToolButton::clicked, this, &TPrintForm::BitBtn1Click);
}

void TPrintForm::UseFields(const platform::TMemo& text, const platform::TMemo& morse) {
    m_text = &text;
    m_morse = &morse;
}

void TPrintForm::BitBtn1Click() {
    platform::Guarded([&] {
        if (!CheckBox1->isChecked() && !CheckBox2->isChecked()) {
            platform::ShowMessage(
                QStringLiteral("Please, you have to select at least one field to print."));
            return;
        }
        const std::string text = m_text ? m_text->Text() : std::string();
        const std::string morse = m_morse ? m_morse->Text() : std::string();
        TexteAImprimer->Clear();
        TexteAImprimer->SetText(
            PrintedLines(CheckBox1->isChecked(), CheckBox2->isChecked(), text, morse));

        platform::IPrinter& printer = platform::Printer();
        printer.BeginDoc();
        const std::string lines = TexteAImprimer->Text();
        const platform::TRect rect{kInset, kInset, printer.PageWidth() - kInset,
                                   printer.PageHeight() - kInset};
        printer.Canvas().TextRect(rect, kInset, kInset, lines);
        printer.EndDoc();
    });
}
