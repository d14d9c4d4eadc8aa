#pragma once

#include <QStatusBar>

#include <vector>

class QLabel;

namespace platform {

/// A status bar of text panels: each has a fixed width but the last, which
/// always reaches the right edge of the bar.
class TStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent = nullptr);

    /// Replaces the panels by ones of these widths.
    void SetPanels(const std::vector<int>& widths);
    int PanelCount() const { return static_cast<int>(m_panels.size()); }
    QString PanelText(int index) const;
    void SetPanelText(int index, const QString& text);

private:
    std::vector<QLabel*> m_panels;
};

} // namespace platform
