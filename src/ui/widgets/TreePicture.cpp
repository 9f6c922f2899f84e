#include "ui/widgets/TreePicture.h"

#include <QPaintEvent>
#include <QPainter>

namespace vetrama {

TreePicture::TreePicture(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(TreePictureWidth, TreePictureHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_canvas.font = ScreenCanvasFont();
}

void TreePicture::sizeBitmapToControl()
{
    m_bitmap = QImage(size(), QImage::Format_RGB32);
    m_bitmap.fill(Qt::white);
    update();
}

void TreePicture::draw(const std::function<void(TreeSurface &)> &draw)
{
    {
        QPainter painter(&m_bitmap);
        PainterSurface surface(painter, m_canvas);
        draw(surface);
    }
    update();
}

void TreePicture::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(event->rect().topLeft(), m_bitmap, event->rect());
}

} // namespace vetrama
