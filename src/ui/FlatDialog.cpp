/*
 * A frameless dialog base that centres itself over an owner at most once and offers mouse presses,
 * moves and releases to m_drag first, plus a helper that draws an SVG resource into a pixmap.
 */
#include "FlatDialog.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

namespace vetrama {

QPixmap RenderPicture(const QString &resource, QSize box)
{
    QSvgRenderer renderer(resource);
    QSize size = renderer.defaultSize();
    // An SVG that reports no size yields a null pixmap.
    if (size.isEmpty())
        return {};
    // The picture is only shrunk to fit box, never enlarged, and keeps its proportions: 200×100 in
    // a 105×97 box becomes 105×52.
    if (size.width() > box.width() || size.height() > box.height())
        size.scale(box, Qt::KeepAspectRatio);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return QPixmap::fromImage(image);
}

FlatDialog::FlatDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{}

void FlatDialog::centreOverOnce(const QWidget &owner)
{
    if (m_placed)
        return;
    m_placed = true;
    const QRect bounds = owner.frameGeometry();
    // Clamped at 0 so that a dialog larger than its owner keeps its top-left at non-negative
    // coordinates.
    move(std::max(0, bounds.left() + (bounds.width() - width()) / 2),
         std::max(0, bounds.top() + (bounds.height() - height()) / 2));
}

void FlatDialog::mousePressEvent(QMouseEvent *event)
{
    if (!m_drag.press(event))
        QDialog::mousePressEvent(event);
}

void FlatDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_drag.move(event))
        QDialog::mouseMoveEvent(event);
}

void FlatDialog::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_drag.release(event))
        QDialog::mouseReleaseEvent(event);
}

} // namespace vetrama
