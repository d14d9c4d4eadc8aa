#pragma once

#include <QString>
#include <QWidget>

namespace platform {

/// A lowered line along one edge of its rectangle, drawn in the window's
/// shadow and light colours: `shape` "bsLeftLine" (the default),
/// "bsRightLine", "bsTopLine" or "bsBottomLine".
class TBevel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString shape READ Shape WRITE SetShape)
public:
    explicit TBevel(QWidget* parent = nullptr);

    QString Shape() const { return m_shape; }
    void SetShape(const QString& shape);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_shape = QStringLiteral("bsLeftLine");
};

} // namespace platform
