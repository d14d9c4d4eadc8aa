/*
 * Turns a label's caption into a link: a click passes the caption to Qt's desktop services,
 * completed with the prefix of the current link kind where that is lacking, while the pointer's
 * coming and going changes only the font colour.
 */
#include "about/URLLabel.h"

#include "app/resources/Pictures.h"
#include "platform/RunTime.h"
#include "platform/Screen.h"
#include "platform/Strings.h"

#include <QDesktopServices>
#include <QUrl>

#include <string>

std::string_view URLPrefix(TURLType type) {
    switch (type) {
    case utFTP: return "ftp://";
    case utMailTo: return "mailto:";
    case utHTTP: break;
    }
    return "http://";
}

TURLLabel::TURLLabel(QWidget* parent) : TCustomLabel(parent) {
    SetCaption(QString::fromLatin1(kDefaultAddress));
    SetFontStyle(true);
    platform::SetScreenCursors(kLinkCursor, platform::LoadCursorResource(pictures::kLinkCursor));
    platform::SetControlCursor(this, kLinkCursor);
}

std::string TURLLabel::Address() const {
    const std::string caption = platform::ToStd(Caption());
    const std::string_view prefix = URLPrefix(m_urlType);
    if (platform::Pos(prefix, platform::LowerCase(caption)) != 0) return caption;
    return std::string(prefix) + caption;
}

void TURLLabel::Click() {
    TCustomLabel::Click();
    // What the desktop makes of the address is its own business.
    static_cast<void>(QDesktopServices::openUrl(QUrl(platform::ToQt(Address()))));
}

void TURLLabel::MouseEnter() {
    TCustomLabel::MouseEnter();
    SetFontColor(kHotColour);
}

void TURLLabel::MouseLeave() {
    TCustomLabel::MouseLeave();
    SetFontColor(kColdColour);
}
