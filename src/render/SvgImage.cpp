/*
 * Renders an SVG into a transparent, premultiplied ARGB image of the given size, drawing across
 * the whole image.
 */
#include "render/SvgImage.h"

#include <QPainter>
#include <QSvgRenderer>

namespace vetrama {

QImage DrawSvgImage(QSvgRenderer &renderer, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

} // namespace vetrama
