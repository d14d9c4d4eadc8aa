#pragma once

#include "platform/Form.h"
#include "platform/ImageList.h"

#include "about/ui_InfoUnit.h"

/// "Info...": the About box. The program's logo, its version and the link to
/// its web site on the About page; OK closes it. It is shown modally, has no
/// close box, and only OK (a click, or Enter while it has the focus) ends it.
class TInfoForm : public platform::TForm, public Ui::InfoForm {
    Q_OBJECT
public:
    explicit TInfoForm(QWidget* parent = nullptr);

    /// The tab glyphs of the page control.
    platform::TImageList ImageList1;

public slots:
    /// OK: modal result 1.
    void BitBtn3Click();
};

extern TInfoForm* InfoForm;
