#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <string>
#include <string_view>

namespace platform {

/// A one-line edit with its label on its left: the label's right edge is
/// `kLabelSpacing` pixels from the edit, its middle level with the edit's.
/// The label shows and hides with the edit, and its mnemonic focuses it.
/// `MaxLength` (QLineEdit's maxLength) caps typed, pasted and set text.
class TLabeledEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString labelCaption READ LabelCaption WRITE SetLabelCaption)
public:
    static constexpr int kLabelSpacing = 3;

    explicit TLabeledEdit(QWidget* parent = nullptr);
    ~TLabeledEdit() override;

    std::string Text() const;
    void SetText(std::string_view text);

    QString LabelCaption() const;
    void SetLabelCaption(const QString& caption);
    QLabel* EditLabel() const { return m_label; }

protected:
    bool event(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void PlaceLabel();

    QPointer<QLabel> m_label;
};

} // namespace platform
