#pragma once

#include <QPushButton>

namespace platform {

/// A push button with a glyph: the glyph and the caption side by side,
/// centred together, `Spacing` pixels apart (4 unless the form description
/// says otherwise).
class TBitBtn : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(int spacing READ Spacing WRITE SetSpacing)
public:
    explicit TBitBtn(QWidget* parent = nullptr);

    int Spacing() const { return m_spacing; }
    void SetSpacing(int spacing);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_spacing = 4;
};

} // namespace platform
