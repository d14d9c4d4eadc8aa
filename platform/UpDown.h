#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>

class QLineEdit;
class QToolButton;

namespace platform {

/// A pair of arrows that step a 16-bit signed position through Min..Max.
///
/// - `SetPosition` clamps into Min..Max. With `Wrap` off (the default) the
///   arrows stop at either end; with it on they go round.
/// - `Associate` is the edit the arrows drive: each step, and each
///   `SetPosition`, writes the position as decimal text into it, and the
///   Up and Down keys in that edit step as the arrows do. What the user has
///   typed there counts as the position once it spells a number: `Position`
///   reads it (clamped into Min..Max), and the next step starts from it;
///   text that spells no number leaves the last position standing.
/// - The form description names the edit by its object name
///   (`associate`), looked up among the window's widgets at once, or when
///   first needed if it comes later in the description. Found by name, the
///   edit keeps its text; `SetAssociate` writes the position into it.
class TUpDown : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int min READ Min WRITE SetMin)
    Q_PROPERTY(int max READ Max WRITE SetMax)
    Q_PROPERTY(int position READ Position WRITE SetPosition)
    Q_PROPERTY(bool wrap READ Wrap WRITE SetWrap)
    Q_PROPERTY(QString associate READ AssociateName WRITE SetAssociateName)
public:
    explicit TUpDown(QWidget* parent = nullptr);

    /// The position, from the associated edit's text when that spells a number.
    int Position() const;
    /// Clamps `position` into Min..Max and writes it into the associated edit.
    void SetPosition(int position);

    int Min() const { return m_min; }
    /// The range's ends, each a 16-bit signed number; the position is
    /// clamped into the new range.
    void SetMin(int min);
    int Max() const { return m_max; }
    void SetMax(int max);

    bool Wrap() const { return m_wrap; }
    void SetWrap(bool wrap) { m_wrap = wrap; }

    QLineEdit* Associate() const;
    void SetAssociate(QLineEdit* edit);
    QString AssociateName() const { return m_associateName; }
    void SetAssociateName(const QString& name);

    /// One step up (+1) or down (-1), as a click on an arrow.
    void Step(int direction);

    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

signals:
    /// The position has changed by a step of the arrows or keys.
    void Changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Attach(QLineEdit* edit);
    void FindAssociate();
    // The position the associated edit spells, or the stored one.
    int CurrentPosition() const;
    void Store(int position);

    std::int16_t m_min = 0;
    std::int16_t m_max = 100;
    std::int16_t m_position = 0;
    bool m_wrap = false;
    QString m_associateName;
    QPointer<QLineEdit> m_associate;
    QToolButton* m_up;
    QToolButton* m_down;
};

} // namespace platform
