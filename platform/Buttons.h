#pragma once

#include <QToolButton>

namespace platform {

/// The text a button shows for a caption: each line break of the caption
/// (LF CR, CR LF, LF or CR) starts a new line, and no break shows a glyph.
QString CaptionLines(const QString& caption);

/// The icon of a glyph bitmap holding `numGlyphs` equal images side by side:
/// the first for the normal state, the second (when there is one) for the
/// disabled state. A bitmap of one image serves for both, Qt greying it.
QIcon GlyphIcon(const QString& path, int numGlyphs);

/// A push button with a glyph and a caption; the caption may hold line
/// breaks. The form description sets `caption`, `glyph` (a resource path),
/// `numGlyphs`, and Qt's `toolButtonStyle` for the glyph's place: beside the
/// caption or above it. `Click()` (OnClick) follows a press: of the mouse,
/// or of Space while the button has the focus (and of Enter, which its
/// window, a TForm, hands to the focused button).
class TGlyphButton : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(QString caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString glyph READ Glyph WRITE SetGlyph)
    Q_PROPERTY(int numGlyphs READ NumGlyphs WRITE SetNumGlyphs)
public:
    explicit TGlyphButton(QWidget* parent = nullptr);

    /// The caption as it was set, line breaks as they were given.
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);

    QString Glyph() const { return m_glyph; }
    void SetGlyph(const QString& path);
    int NumGlyphs() const { return m_numGlyphs; }
    void SetNumGlyphs(int count);

signals:
    void Click();

private:
    void UpdateIcon();

    QString m_caption;
    QString m_glyph;
    int m_numGlyphs = 1;
};

/// A button that takes no keyboard focus and, given a `GroupIndex` other
/// than 0, stays down when clicked.
///
/// - Buttons of one parent with the same group index form a group: at most
///   one of them is down, and pressing one puts the others up.
/// - A down button clicked again goes up only with `AllowAllUp`; with one
///   button in its group and `AllowAllUp` on, it is a plain toggle.
/// - `Down` has already changed when `Click()` (OnClick) is emitted.
/// - With group index 0 the button never stays down.
class TSpeedButton : public TGlyphButton {
    Q_OBJECT
    Q_PROPERTY(int groupIndex READ GroupIndex WRITE SetGroupIndex)
    Q_PROPERTY(bool allowAllUp READ AllowAllUp WRITE SetAllowAllUp)
    Q_PROPERTY(bool down READ Down WRITE SetDown)
public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    int GroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(int index);
    bool AllowAllUp() const { return m_allowAllUp; }
    void SetAllowAllUp(bool allow) { m_allowAllUp = allow; }

    bool Down() const { return isChecked(); }
    /// Puts the button down or up as code; a button of group 0 stays up, and
    /// the down button of a group without `AllowAllUp` stays down.
    void SetDown(bool down);

protected:
    void nextCheckState() override;

private:
    void PutOthersUp();

    int m_groupIndex = 0;
    bool m_allowAllUp = false;
};

} // namespace platform
