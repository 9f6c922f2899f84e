#pragma once

#include <QColor>
#include <QWidget>

namespace vetrama {

// A rectangle shape: filled with the brush (none when invalid) and outlined
// with a one-pixel black pen. Clicks go through to the window beneath, so a
// borderless window is dragged by its shapes.
class TShape final : public QWidget
{
    Q_OBJECT

public:
    TShape(QColor brush, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_brush;
};

// Lets the user drag a borderless window by any point of its own surface:
// a press that reaches the window itself (not a control) starts a system
// move, or moves the window by the mouse's travel where the platform has
// no system move.
class SurfaceDrag
{
public:
    explicit SurfaceDrag(QWidget &window);

    // Each returns true when it has handled the event.
    bool press(QMouseEvent *event);
    bool move(QMouseEvent *event);
    bool release(QMouseEvent *event);

private:
    QWidget &m_window;
    bool m_dragging = false;
    QPoint m_grabOffset;
};

} // namespace vetrama
