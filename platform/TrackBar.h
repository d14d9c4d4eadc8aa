#pragma once

#include <QSlider>

namespace platform {

/// A slider over a range of whole positions.
///
/// - `SetPosition` clamps into Min..Max; `Change()` (OnChange) is emitted
///   whenever the position changes, by the user or by code, and only then.
///   The position a form description gives is set before any handler is
///   bound, so it runs none.
/// - `Hint` is the slider's tooltip, shown while `ShowHint` is on; a slider
///   whose hint is empty shows no tooltip at all.
class TTrackBar : public QSlider {
    Q_OBJECT
    Q_PROPERTY(QString hint READ Hint WRITE SetHint)
    Q_PROPERTY(bool showHint READ ShowHint WRITE SetShowHint)
public:
    explicit TTrackBar(QWidget* parent = nullptr);

    int Position() const { return value(); }
    /// Clamps `position` into Min..Max and emits `Change()` if it differs
    /// from the current position.
    void SetPosition(int position) { setValue(position); }
    int Min() const { return minimum(); }
    int Max() const { return maximum(); }

    QString Hint() const { return m_hint; }
    void SetHint(const QString& hint);
    bool ShowHint() const { return m_showHint; }
    void SetShowHint(bool show);

signals:
    /// OnChange: the position has changed.
    void Change();

private:
    void UpdateToolTip();

    QString m_hint;
    bool m_showHint = false;
};

} // namespace platform
