#include "platform/PageControl.h"

#include "platform/ImageList.h"

#include <QTabBar>

namespace platform {

namespace {

const char* const kFlatButtons = R"(
QTabBar::tab {
    border: 1px solid transparent; border-radius: 2px;
    padding: 3px 8px; margin: 2px 1px; background: transparent;
}
QTabBar::tab:selected {
    border-color: palette(dark) palette(light) palette(light) palette(dark);
    background: palette(midlight);
}
QTabBar::tab:hover:!selected {
    border-color: palette(light) palette(dark) palette(dark) palette(light);
}
)";

} // namespace

TPageControl::TPageControl(QWidget* parent) : QTabWidget(parent) {}

void TPageControl::SetFlatButtons(bool flat) {
    m_flatButtons = flat;
    setDocumentMode(flat);
    tabBar()->setDrawBase(!flat);
    // Styled on the tab bar alone: a style sheet on the control itself would
    // keep the pages from taking the window's font.
    tabBar()->setStyleSheet(flat ? QString::fromLatin1(kFlatButtons) : QString());
}

void TPageControl::SetActivePageIndex(int index) {
    if (index >= 0 && index < count()) setCurrentIndex(index);
}

void TPageControl::SetImages(const TImageList& images) {
    for (int i = 0; i < count(); ++i) {
        const QVariant index = widget(i)->property("imageIndex");
        if (index.isValid()) setTabIcon(i, images.Icon(index.toInt()));
    }
}

} // namespace platform
