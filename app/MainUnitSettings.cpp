// The main window's part in keeping the user's settings between runs: they
// are loaded into the controls when the window becomes visible and saved from
// them when it closes. The controls themselves are the settings; nothing here
// keeps a copy of them beyond what one run knows of the stored values.
#include "app/MainUnit.h"

#include "app/SettingsUnit.h"
#include "platform/Guard.h"
#include "platform/registry/Registry.h"
#include "quiz/QuizUnit.h"

#include <array>
#include <cstdint>
#include <functional>

namespace {

constexpr const char* kSetupKey = "\\Software\\Vostrel\\tiravo2\\Setup";

/// One stored setting and the control it lives in.
struct Setting {
    const char* name;
    bool boolean;                    // read and written as a Boolean
    std::function<bool()> available; // its window exists in this run
    std::function<int()> get;
    std::function<void(int)> set;
};

// In the order in which they are stored and loaded.
std::array<Setting, TMainForm::kStoredSettings> StoredSettings(TMainForm& form) {
    const auto always = [] { return true; };
    const auto quiz = [] { return QuizForm != nullptr; };
    const auto settingsDialog = [] { return SettingsForm != nullptr; };
    return {{
        {"Track mode", true, always, [&form] { return form.trackmode->isChecked() ? 1 : 0; },
         [&form](int value) {
             form.trackmode->setChecked(value != 0);
             form.trackmode1->setChecked(value != 0);
         }},
        {"Speed", false, quiz, [] { return QuizForm->TrackBar1->Position(); },
         [](int value) { QuizForm->TrackBar1->SetPosition(value); }},
        // The up-down holds a 16-bit number: the stored value's low 16 bits.
        {"Length", false, quiz, [] { return QuizForm->UpDown1->Position(); },
         [](int value) { QuizForm->UpDown1->SetPosition(static_cast<std::int16_t>(value)); }},
        {"Selection", false, quiz, [] { return QuizForm->RadioGroup1->ItemIndex(); },
         [](int value) { QuizForm->RadioGroup1->SetItemIndex(value); }},
        {"Language", false, always, [&form] { return form.ComboBox1->ItemIndex(); },
         [&form](int value) {
             form.ComboBox1->SetItemIndex(value);
             // Setting the item index runs no change handler: the variant
             // follows it here, by that handler's rule.
             InvertedMorse = form.ComboBox1->ItemIndex() == 1;
         }},
        {"Separator", false, settingsDialog, [] { return SettingsForm->SeparatorItem(); },
         [](int value) { SettingsForm->SetSeparatorItem(value); }},
        {"Interval1", false, settingsDialog, [] { return SettingsForm->Interval1(); },
         [](int value) { SettingsForm->SetInterval1(value); }},
        {"Interval2", false, settingsDialog, [] { return SettingsForm->Interval2(); },
         [](int value) { SettingsForm->SetInterval2(value); }},
    }};
}

} // namespace

void TMainForm::FormShow() {
    platform::Guarded([&] {
        const auto settings = StoredSettings(*this);
        m_settingKnown.fill(false);
        // Whether the load ends or stops, the controls' values after it are
        // what a later change by the user is told from.
        const auto takeBaseline = [&] {
            std::array<int, kStoredSettings> values{};
            for (std::size_t i = 0; i < settings.size(); ++i) {
                if (settings[i].available()) values[i] = settings[i].get();
            }
            m_settingBaseline = values;
        };
        try {
            platform::TRegistry registry;
            registry.OpenKey(kSetupKey, false);
            for (std::size_t i = 0; i < settings.size(); ++i) {
                const Setting& setting = settings[i];
                if (!setting.available()) continue;
                // An absent value overwrites nothing at the save; one of the
                // wrong type is replaced by its control's value.
                m_settingKnown[i] = true;
                if (!registry.ValueExists(setting.name)) continue;
                setting.set(setting.boolean ? (registry.ReadBool(setting.name) ? 1 : 0)
                                            : registry.ReadInteger(setting.name));
            }
        } catch (...) {
            takeBaseline();
            throw;
        }
        takeBaseline();
        if (SettingsForm) {
            StatusBar1->SetPanelText(
                1, QStringLiteral("Separator is : ") +
                       SettingsForm->SeparatorItemCaption(SettingsForm->SeparatorItem()));
        }
    });
}

void TMainForm::FormClose() {
    const auto settings = StoredSettings(*this);
    // A value this run never loaded (the close came before the load, or the
    // load stopped before it) keeps what is stored unless the user changed
    // its control.
    std::array<bool, kStoredSettings> write{};
    bool any = false;
    for (std::size_t i = 0; i < settings.size(); ++i) {
        write[i] = settings[i].available() &&
                   (m_settingKnown[i] ||
                    (m_settingBaseline && settings[i].get() != (*m_settingBaseline)[i]));
        any = any || write[i];
    }
    if (!any) return;

    platform::TRegistry registry;
    registry.OpenKey(kSetupKey, true);
    for (std::size_t i = 0; i < settings.size(); ++i) {
        if (!write[i]) continue;
        const Setting& setting = settings[i];
        if (setting.boolean) {
            registry.WriteBool(setting.name, setting.get() != 0);
        } else {
            registry.WriteInteger(setting.name, setting.get());
        }
    }
}
