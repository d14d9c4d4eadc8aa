/*
 * Shows one HTML help file at a time in a text browser that fills the window, reusing the same
 * window for each request.
 */
#include "platform/HelpViewer.h"

#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace platform {

HelpViewer::HelpViewer() : m_browser(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("HelpViewer"));
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setOpenExternalLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(560, 480);
}

bool HelpViewer::ShowFile(const QString& file, const QString& anchor) {
    QFile help(file);
    // Checked before anything changes, so a failure leaves the previous page and title in place.
    if (!QFileInfo(file).isFile() || !help.open(QIODevice::ReadOnly)) return false;
    const QString html = QString::fromUtf8(help.readAll());
    // setHtml is given no file location, so relative pictures and links are looked up in the help
    // file's folder.
    m_browser->setSearchPaths({QFileInfo(file).absolutePath()});
    m_browser->setHtml(html);
    setWindowTitle(m_browser->documentTitle().isEmpty() ? QFileInfo(file).fileName()
                                                        : m_browser->documentTitle());
    if (anchor.isEmpty()) {
        m_browser->moveCursor(QTextCursor::Start);
        m_browser->ensureCursorVisible();
    } else {
        m_browser->scrollToAnchor(anchor);
    }
    show();
    raise();
    activateWindow();
    return true;
}

} // namespace platform
