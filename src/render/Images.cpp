#include "render/Images.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <array>

namespace vetrama {

QPixmap RenderSvg(const QString &resource, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return QPixmap::fromImage(image);
}

QPixmap RenderPicture(const QString &resource, QSize box)
{
    QSize size = QSvgRenderer(resource).defaultSize();
    if (size.isEmpty())
        return {};
    if (size.width() > box.width() || size.height() > box.height())
        size.scale(box, Qt::KeepAspectRatio);
    return RenderSvg(resource, size);
}

namespace {

QIcon glyph(const QString &resource, QSize size)
{
    QIcon icon;
    icon.addPixmap(RenderSvg(resource, size));
    return icon;
}

} // namespace

QIcon ImageListIcon(ImageIndex index)
{
    static const std::array<const char *, ImageListCount> names = {
        "blank-sheet", "diskette", "printer",   "window-tool", "prohibition", "framed-page",
        "help",        "info",     "open-book", "open-folder", "continue",    "search-tree",
    };
    const auto i = static_cast<std::size_t>(index);
    return glyph(QStringLiteral(":/images/%1.svg").arg(QLatin1String(names[i])), QSize(16, 16));
}

QPixmap TaskPicture()
{
    return RenderSvg(QStringLiteral(":/images/task-picture.svg"), QSize(55, 63));
}

QIcon SolveGlyph()
{
    return glyph(QStringLiteral(":/images/solve.svg"), QSize(16, 16));
}

QIcon CloseGlyph()
{
    return glyph(QStringLiteral(":/images/close.svg"), QSize(15, 15));
}

} // namespace vetrama
