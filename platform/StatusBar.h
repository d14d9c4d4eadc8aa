#pragma once

#include <QStatusBar>

#include <vector>

class QLabel;

namespace platform {

/// A status bar of text panels: each has a fixed width but the last, which
/// always reaches the right edge of the bar.
///
/// With `SimplePanel` on, the bar shows one panel across its width instead,
/// whose text is `SimpleText`; the other panels keep their texts meanwhile.
class TStatusBar : public QStatusBar {
    Q_OBJECT
    Q_PROPERTY(bool simplePanel READ SimplePanel WRITE SetSimplePanel)
    Q_PROPERTY(QString simpleText READ SimpleText WRITE SetSimpleText)
public:
    explicit TStatusBar(QWidget* parent = nullptr);

    /// Replaces the panels by ones of these widths.
    void SetPanels(const std::vector<int>& widths);
    int PanelCount() const { return static_cast<int>(m_panels.size()); }
    QString PanelText(int index) const;
    void SetPanelText(int index, const QString& text);

    bool SimplePanel() const { return m_simplePanel; }
    void SetSimplePanel(bool simple);
    QString SimpleText() const;
    void SetSimpleText(const QString& text);

    /// Repaints the bar at once, while the thread is otherwise busy.
    void Update();

private:
    std::vector<QLabel*> m_panels;
    QLabel* m_simple = nullptr;
    bool m_simplePanel = false;
};

} // namespace platform
