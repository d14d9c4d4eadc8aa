/*
 * Builds a status bar from two sets of labels: the panels made by SetPanels, and one stretching
 * label made when it is first needed. m_simplePanel decides which set is visible; SetPanels and
 * SetSimplePanel both apply it, so they may be called in either order. Replacing the panels
 * discards their texts.
 */
#include "platform/StatusBar.h"

#include <QLabel>

#include <stdexcept>

namespace platform {

TStatusBar::TStatusBar(QWidget* parent) : QStatusBar(parent) { setSizeGripEnabled(false); }

void TStatusBar::SetPanels(const std::vector<int>& widths) {
    for (QLabel* panel : m_panels) delete panel;
    m_panels.clear();
    for (std::size_t i = 0; i < widths.size(); ++i) {
        auto* panel = new QLabel(this);
        // The name is built from the bar's own name at this moment, so a bar renamed later keeps
        // panels with the old prefix.
        panel->setObjectName(objectName() + QStringLiteral("_panel%1").arg(i));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setTextFormat(Qt::PlainText);
        // The last width is not used: {100, 50} gives a fixed panel of 100 and one that takes the
        // rest.
        const bool last = i + 1 == widths.size();
        if (!last) panel->setFixedWidth(widths[i]);
        addWidget(panel, last ? 1 : 0);
        panel->setVisible(!m_simplePanel);
        m_panels.push_back(panel);
    }
}

void TStatusBar::SetSimplePanel(bool simple) {
    m_simplePanel = simple;
    if (!m_simple) {
        m_simple = new QLabel(this);
        m_simple->setObjectName(objectName() + QStringLiteral("_simple"));
        m_simple->setTextFormat(Qt::PlainText);
        addWidget(m_simple, 1);
    }
    m_simple->setVisible(simple);
    for (QLabel* panel : m_panels) panel->setVisible(!simple);
}

QString TStatusBar::SimpleText() const { return m_simple ? m_simple->text() : QString(); }

void TStatusBar::SetSimpleText(const QString& text) {
    if (!m_simple) {
        // Passing the current flag back creates the label without changing the mode.
        SetSimplePanel(m_simplePanel);
    }
    m_simple->setText(text);
}

void TStatusBar::Update() { repaint(); }

QString TStatusBar::PanelText(int index) const {
    // Checked before the cast, which would turn -1 into a huge unsigned index.
    if (index < 0 || index >= PanelCount()) throw std::out_of_range("List index out of bounds");
    return m_panels[static_cast<std::size_t>(index)]->text();
}

void TStatusBar::SetPanelText(int index, const QString& text) {
    if (index < 0 || index >= PanelCount()) throw std::out_of_range("List index out of bounds");
    m_panels[static_cast<std::size_t>(index)]->setText(text);
}

} // namespace platform
