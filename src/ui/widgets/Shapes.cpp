#include "ui/widgets/Shapes.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace vetrama {

TShape::TShape(QColor brush, QWidget *parent)
    : QWidget(parent)
    , m_brush(brush)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // White is the ground of the windows' texts: the desktop's, which is
    // white in a light theme and dark in a dark one, so the texts over it,
    // in the desktop's colour, stay readable.
    if (m_brush == QColor(Qt::white))
        painter.fillRect(rect(), palette().color(QPalette::Base));
    else if (m_brush.isValid())
        painter.fillRect(rect(), m_brush);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    if (width() == 1 || height() == 1)
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

SurfaceDrag::SurfaceDrag(QWidget &window)
    : m_window(window)
{
}

bool SurfaceDrag::press(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    if (QWindow *handle = m_window.windowHandle(); handle && handle->startSystemMove())
        return true;
    m_dragging = true;
    m_grabOffset = event->globalPosition().toPoint() - m_window.frameGeometry().topLeft();
    return true;
}

bool SurfaceDrag::move(QMouseEvent *event)
{
    if (!m_dragging || !(event->buttons() & Qt::LeftButton))
        return false;
    m_window.move(event->globalPosition().toPoint() - m_grabOffset);
    return true;
}

bool SurfaceDrag::release(QMouseEvent *event)
{
    if (!m_dragging || event->button() != Qt::LeftButton)
        return false;
    m_dragging = false;
    return true;
}

} // namespace vetrama
