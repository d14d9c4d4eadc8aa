#pragma once

#include <QTabWidget>

namespace platform {

class TImageList;

/// Pages behind a row of tabs.
///
/// With `flatButtons` the tabs are drawn as flat buttons (the chosen one
/// pressed) above a page without a frame. A page's "imageIndex" property
/// names its tab's glyph in the list given to `SetImages`.
class TPageControl : public QTabWidget {
    Q_OBJECT
    Q_PROPERTY(bool flatButtons READ FlatButtons WRITE SetFlatButtons)
public:
    explicit TPageControl(QWidget* parent = nullptr);

    bool FlatButtons() const { return m_flatButtons; }
    void SetFlatButtons(bool flat);

    /// The visible page; -1 when there is none. Setting an index outside
    /// the pages changes nothing.
    int ActivePageIndex() const { return currentIndex(); }
    void SetActivePageIndex(int index);

    /// Gives every page's tab the glyph its "imageIndex" names.
    void SetImages(const TImageList& images);

private:
    bool m_flatButtons = false;
};

} // namespace platform
