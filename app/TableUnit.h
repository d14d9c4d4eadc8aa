#pragma once

#include "platform/Form.h"

#include "ui_TableUnit.h"

/// "Morse Table": the code of every letter and digit in the variant in
/// force, a read-only list rebuilt each time the window becomes visible. It
/// is modeless: the main window stays usable beside it.
class TTableForm : public platform::TForm, public Ui::TableForm {
    Q_OBJECT
public:
    explicit TTableForm(QWidget* parent = nullptr);
    ~TTableForm() override;

public slots:
    /// Fills the list from the main window's variant: a blank line, the
    /// variant's name as heading, a blank line, A to Z, a blank line, 0 to 9.
    void FormShow();
};

extern TTableForm* TableForm;
