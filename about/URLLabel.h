#pragma once

#include "platform/Label.h"

#include <QColor>

#include <cstdint>
#include <string_view>

/// The kind of address a link label opens; each kind has the scheme prefix
/// that a click puts in front of a caption lacking it.
enum TURLType : std::uint8_t { utHTTP, utFTP, utMailTo };

/// "http://", "ftp://" or "mailto:".
std::string_view URLPrefix(TURLType type);

/// A label that shows an Internet address underlined and has the desktop
/// open it when clicked.
///
/// - A new label shows `kDefaultAddress`, kind `utHTTP`, in the platform's
///   default font underlined (whatever its window's font), and registers the
///   link cursor as the screen's cursor `kLinkCursor`, which it shows; when
///   the cursor resource is missing, the default arrow.
/// - Its text is in the window-text colour until the pointer first comes
///   over it, blue while the pointer is over it, black after each leave.
/// - A click runs OnClick first (an error there stops the click), then hands
///   the address to the desktop: the caption as written when it holds the
///   kind's prefix anywhere (letter case ignored), else the prefix followed by
///   the caption. Whatever the desktop makes of it is not examined.
///
/// A form description sets `caption` and, when not `utHTTP`, `URLType`.
class TURLLabel : public platform::TCustomLabel {
    Q_OBJECT
    Q_PROPERTY(TURLType URLType READ URLType WRITE SetURLType)
public:
    /// The screen's cursor number of the link cursor.
    static constexpr int kLinkCursor = 512;
    /// The caption of a new label.
    static constexpr const char* kDefaultAddress = "http://tiravo.example.org/";
    /// The text colour while the pointer is over the label, and after it left.
    static inline const QColor kHotColour{0x00, 0x00, 0xff};
    static inline const QColor kColdColour{0x00, 0x00, 0x00};

    explicit TURLLabel(QWidget* parent = nullptr);

    /// The link kind; the next click uses it, nothing else changes.
    TURLType URLType() const { return m_urlType; }
    void SetURLType(TURLType type) { m_urlType = type; }

    /// The address a click hands to the desktop.
    std::string Address() const;

protected:
    void Click() override;
    void MouseEnter() override;
    void MouseLeave() override;

private:
    TURLType m_urlType = utHTTP;
};
