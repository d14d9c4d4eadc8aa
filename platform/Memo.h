#pragma once

#include <QPlainTextEdit>

#include <string>
#include <string_view>

namespace platform {

/// A multi-line text field.
///
/// `Text()` holds CR LF between lines, and `SelStart()`/`SelLength()` count
/// characters (UTF-8 sequences) of that text, a line break counting two.
/// With `WantReturns` false (the default) Enter without Shift, Ctrl or Alt
/// presses the window's default button and adds no line; with a modifier it
/// starts a new line.
class TMemo : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(bool wantReturns READ WantReturns WRITE SetWantReturns)
public:
    explicit TMemo(QWidget* parent = nullptr);

    std::string Text() const;
    /// Replaces the whole text; any line break (CR LF, CR or LF) starts a line.
    /// Nothing happens when the text is the same.
    void SetText(std::string_view text);

    int SelStart() const;
    /// Puts the caret at `start`, selecting nothing.
    void SetSelStart(int start);
    int SelLength() const;
    /// Keeps the selection's start and ends it at start + length; the caret,
    /// at the selection's end, is scrolled into view.
    void SetSelLength(int length);

    bool WantReturns() const { return m_wantReturns; }
    void SetWantReturns(bool want) { m_wantReturns = want; }

    /// The field's own clipboard commands, acting on this field whichever
    /// control has the focus.
    void CutToClipboard() { cut(); }
    void CopyToClipboard() { copy(); }
    void PasteFromClipboard() { paste(); }
    void Clear() { clear(); }

    /// Repaints the field at once, while the thread is otherwise busy.
    void Update();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Between positions of the document (a line break counts one, a UTF-16
    // unit one) and characters of Text().
    int ToTextIndex(int position) const;
    int ToPosition(int index) const;

    bool m_wantReturns = false;
    // A selection may end between the CR and the LF of a line break, which
    // the document cannot show: the length asked for is kept with the
    // selection it gave, and reported while that selection stands.
    struct AskedSelection {
        int anchor = -1;
        int position = -1;
        int length = 0;
    } m_asked;
};

} // namespace platform
