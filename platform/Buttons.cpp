/*
 * Turns captions and glyph strips into what Qt buttons show, and keeps speed buttons of one group
 * exclusive. Setters of the glyph properties rebuild the icon, so they may come in any order. A
 * click reaches nextCheckState first, which settles the group, and only then is Click emitted.
 */
#include "platform/Buttons.h"

#include <QIcon>
#include <QPixmap>

#include <algorithm>

namespace platform {

// Only a pair of different break characters is merged: CR LF LF gives two line breaks, and so does
// LF LF.
QString CaptionLines(const QString& caption) {
    QString lines;
    lines.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            lines += QLatin1Char('\n');
            // The two bytes of one break, in either order, make one line break.
            const QChar next = i + 1 < caption.size() ? caption.at(i + 1) : QChar();
            if ((next == QLatin1Char('\n') || next == QLatin1Char('\r')) && next != c) ++i;
        } else {
            lines += c;
        }
    }
    return lines;
}

QIcon GlyphIcon(const QString& path, int numGlyphs) {
    const QPixmap bitmap(path);
    if (bitmap.isNull()) return QIcon();
    if (numGlyphs < 2) return QIcon(bitmap);
    // A 32-pixel strip with two glyphs gives images 16 wide, at x = 0 and x = 16; images after the
    // second are not used.
    const int width = bitmap.width() / numGlyphs;
    QIcon icon;
    icon.addPixmap(bitmap.copy(0, 0, width, bitmap.height()), QIcon::Normal);
    icon.addPixmap(bitmap.copy(width, 0, width, bitmap.height()), QIcon::Disabled);
    return icon;
}

TGlyphButton::TGlyphButton(QWidget* parent) : QToolButton(parent) {
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(16, 16));
    connect(this, &QToolButton::clicked, this, &TGlyphButton::Click);
}

void TGlyphButton::SetCaption(const QString& caption) {
    m_caption = caption;
    setText(CaptionLines(caption));
}

void TGlyphButton::SetGlyph(const QString& path) {
    m_glyph = path;
    UpdateIcon();
}

void TGlyphButton::SetNumGlyphs(int count) {
    m_numGlyphs = std::max(1, count);
    UpdateIcon();
}

void TGlyphButton::UpdateIcon() {
    setIcon(m_glyph.isEmpty() ? QIcon() : GlyphIcon(m_glyph, m_numGlyphs));
}

TSpeedButton::TSpeedButton(QWidget* parent) : TGlyphButton(parent) { setFocusPolicy(Qt::NoFocus); }

void TSpeedButton::SetGroupIndex(int index) {
    m_groupIndex = index;
    setCheckable(index != 0);
    if (index == 0) setChecked(false);
}

void TSpeedButton::SetDown(bool down) {
    // Group 0 turns a request for down into one for up, which the next line finds already met.
    if (m_groupIndex == 0) down = false;
    if (down == Down()) return;
    if (!down && !m_allowAllUp) return;
    setChecked(down);
    if (down) PutOthersUp();
}

// Replaces Qt's plain toggle, which would let a click release the last down button of a group even
// without AllowAllUp.
void TSpeedButton::nextCheckState() {
    if (m_groupIndex == 0) return;
    if (!Down()) {
        setChecked(true);
        PutOthersUp();
    } else if (m_allowAllUp) {
        setChecked(false);
    }
}

void TSpeedButton::PutOthersUp() {
    if (!parentWidget()) return;
    // Only direct children of the same parent count, so equal indexes under different parents are
    // separate groups. setChecked is used because SetDown(false) would refuse on a button without
    // AllowAllUp; it emits no Click for the released buttons.
    for (auto* other : parentWidget()->findChildren<TSpeedButton*>(Qt::FindDirectChildrenOnly)) {
        if (other != this && other->m_groupIndex == m_groupIndex) other->setChecked(false);
    }
}

} // namespace platform
