#pragma once

#include "platform/Form.h"

#include "app/ui_PrintUnit.h"

#include <string>

namespace platform {
class TMemo;
} // namespace platform

/// "Print...": prints the main window's text, its Morse code or both, with the
/// footer "Created with Tiravo 2.0", on one page of the default printer. The
/// two ticks last for the run; the dialog stays open after printing and is
/// closed with its close box.
class TPrintForm : public platform::TForm, public Ui::PrintForm {
    Q_OBJECT
public:
    explicit TPrintForm(QWidget* parent = nullptr);

    /// The fields to print, read as they stand when Print is pressed.
    void UseFields(const platform::TMemo& text, const platform::TMemo& morse);

public slots:
    /// Print: assembles the ticked fields' lines in TexteAImprimer and prints
    /// them as one job of one page; with nothing ticked, says so and prints
    /// nothing.
    void BitBtn1Click();

private:
    const platform::TMemo* m_text = nullptr;
    const platform::TMemo* m_morse = nullptr;
};

extern TPrintForm* PrintForm;
