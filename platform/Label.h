#pragma once

#include <QFont>
#include <QLabel>

#include <functional>

namespace platform {

/// A text label on one line.
///
/// - Its caption is shown with '&' as an accelerator mark ("&&" shows one
///   '&'); while `AutoSize` is on (the default) the label sizes itself to it.
/// - It is opaque (filled with its window's colour) unless `Transparent`.
/// - It takes its window's font until its own font is changed
///   (`SetFontStyle`); from then on it keeps its own font, a fresh copy of
///   the platform's default font with that change, whatever its window's
///   font becomes.
/// - A click is the left button pressed over the label and released over
///   it; the second press of a double click is no click. `Click()` runs
///   then, inside the error box's guard; `MouseEnter()` and `MouseLeave()`
///   when the pointer comes over it and leaves it.
class TCustomLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool autoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool transparent READ Transparent WRITE SetTransparent)
public:
    explicit TCustomLabel(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);

    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool autoSize);

    bool Transparent() const { return !autoFillBackground(); }
    void SetTransparent(bool transparent) { setAutoFillBackground(!transparent); }

    /// The label's own font from now on: the platform's default font with
    /// `underline` as its only style.
    void SetFontStyle(bool underline);
    /// Whether the label has a font of its own.
    bool OwnFont() const { return m_ownFont; }

    /// The colour its text is drawn in. Setting the colour it already has
    /// changes nothing.
    QColor FontColor() const;
    void SetFontColor(const QColor& colour);

    /// OnClick, OnMouseEnter, OnMouseLeave: assigned by code.
    std::function<void()> OnClick;
    std::function<void()> OnMouseEnter;
    std::function<void()> OnMouseLeave;

    /// The text as drawn: the caption with its accelerator marks taken out.
    static QString ShownText(const QString& caption);

protected:
    /// Runs OnClick when one is assigned.
    virtual void Click();
    /// Run OnMouseEnter / OnMouseLeave when one is assigned.
    virtual void MouseEnter();
    virtual void MouseLeave();

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_caption;
    bool m_autoSize = true;
    bool m_ownFont = false;
    bool m_pressed = false;
};

} // namespace platform
