#pragma once

#include "platform/Form.h"

#include "app/ui_TableUnit.h"

/// "Morse Table": the code of every letter and digit in the variant in
/// force, a read-only list rebuilt each time the window becomes visible. It
/// is modeless: the main window stays usable beside it.
class TTableForm : public platform::TForm, public Ui::TableForm {
    Q_OBJECT
public:
    explicit TTableForm(QWidget* parent = nullptr);

    /// The name of the variant in force, as the main window's combo box shows
    /// it: the heading of the list at its next filling.
    void SetVariantName(const QString& name) { m_variantName = name; }

public slots:
    /// Fills the list in the variant `InvertedMorse` holds: a blank line, the
    /// variant's name as heading, a blank line, A to Z, a blank line, 0 to 9.
    void FormShow();

private:
    QString m_variantName;
};

extern TTableForm* TableForm;
