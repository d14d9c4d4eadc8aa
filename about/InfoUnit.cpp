/*
 * Builds the modal About dialog: the constructor hands the page control its glyphs and connects
 * the OK button, whose click ends the modal state.
 */
#include "about/InfoUnit.h"

#include "app/resources/Pictures.h"
#include "platform/Guard.h"

TInfoForm* InfoForm = nullptr;

TInfoForm::TInfoForm(QWidget* parent)
    : platform::TForm(parent), ImageList1(QString::fromLatin1(pictures::kAbout), 16) {
    setupUi(this);
    ApplyFormDescription(&ImageList1);
    PageControl1->SetImages(ImageList1);

    connect(BitBtn3, &QPushButton::clicked, this, &TInfoForm::BitBtn3Click);
}

void TInfoForm::BitBtn3Click() {
    platform::Guarded([&] { SetModalResult(1); });
}
