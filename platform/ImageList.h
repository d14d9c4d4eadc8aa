#pragma once

#include <QIcon>
#include <QString>

#include <vector>

class QAction;

namespace platform {

/// A list of equally sized glyphs, cut from one horizontal strip picture.
class TImageList {
public:
    TImageList() = default;
    /// Loads `strip` (e.g. a resource path) cut into glyphs of `size` pixels.
    TImageList(const QString& strip, int size);

    int Count() const { return static_cast<int>(m_icons.size()); }
    /// The glyph at `index`, a null icon when out of range.
    QIcon Icon(int index) const;

private:
    std::vector<QIcon> m_icons;
};

/// Gives `action` the glyph `index` of `images` and remembers the index
/// (the "imageIndex" property), -1 taking the glyph away.
void SetImageIndex(QAction* action, const TImageList& images, int index);
int ImageIndex(const QAction* action);

} // namespace platform
