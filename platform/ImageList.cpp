/*
 * Cuts a strip picture into icons and ties them to actions by index.
 */
#include "platform/ImageList.h"

#include <QAction>
#include <QPixmap>

namespace platform {
namespace {

constexpr const char* kImageIndexProperty = "imageIndex";

} // namespace

TImageList::TImageList(const QString& strip, int size) {
    const QPixmap pixmap(strip);
    if (pixmap.isNull() || size <= 0) return;
    // Only whole glyphs are taken: a strip 70 pixels wide with size 16 gives four, and the last 6
    // pixels are ignored.
    for (int x = 0; x + size <= pixmap.width(); x += size) {
        m_icons.emplace_back(pixmap.copy(x, 0, size, size));
    }
}

QIcon TImageList::Icon(int index) const {
    if (index < 0 || index >= Count()) return QIcon();
    return m_icons[static_cast<std::size_t>(index)];
}

void SetImageIndex(QAction* action, const TImageList& images, int index) {
    action->setProperty(kImageIndexProperty, index);
    action->setIcon(images.Icon(index));
}

int ImageIndex(const QAction* action) {
    const QVariant index = action->property(kImageIndexProperty);
    // An unset property would convert to 0, a real glyph's index, hence -1.
    return index.isValid() ? index.toInt() : -1;
}

} // namespace platform
