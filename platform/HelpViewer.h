#pragma once

#include <QWidget>

class QTextBrowser;

namespace platform {

/// The help system's window: shows the program's HTML help file, its table
/// of contents or the topic of one help context.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    HelpViewer();

    /// Shows `file` at `anchor` (empty: its beginning). False when the file
    /// cannot be read.
    bool ShowFile(const QString& file, const QString& anchor);

    QTextBrowser* Browser() const { return m_browser; }

private:
    QTextBrowser* m_browser;
};

} // namespace platform
