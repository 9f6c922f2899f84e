#include "render/Images.h"

#include "render/ReadyGlyphs.h"
#include "render/SvgImage.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QString>
#include <QSvgRenderer>

#include <array>
#include <functional>
#include <utility>

namespace vetrama {

namespace {

// The pixmap cache's key of a picture drawn by how at the size.
QString cacheKey(const char *how, const QString &resource, QSize size)
{
    return QStringLiteral("vetrama:%1:%2x%3:%4")
        .arg(QLatin1String(how))
        .arg(size.width())
        .arg(size.height())
        .arg(resource);
}

QPixmap drawSvg(QSvgRenderer &renderer, QSize size)
{
    return QPixmap::fromImage(DrawSvgImage(renderer, size));
}

} // namespace

QPixmap RenderSvg(const QString &resource, QSize size)
{
    const QString key = cacheKey("svg", resource, size);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    // The glyphs the first window shows were drawn when the program was
    // built, at the sizes most screens ask for.
    if (const QImage ready = ReadyGlyphImage(resource, size); !ready.isNull()) {
        pixmap = QPixmap::fromImage(ready);
    } else {
        QSvgRenderer renderer(resource);
        pixmap = drawSvg(renderer, size);
    }
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QPixmap RenderPicture(const QString &resource, QSize box)
{
    const QString key = cacheKey("picture", resource, box);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    QSvgRenderer renderer(resource);
    QSize size = renderer.defaultSize();
    if (size.isEmpty())
        return {};
    if (size.width() > box.width() || size.height() > box.height())
        size.scale(box, Qt::KeepAspectRatio);
    pixmap = drawSvg(renderer, size);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

namespace {

// An icon made only when it is first painted or asked for a pixmap or its
// sizes; from then on it answers as the icon made.
class DeferredIconEngine final : public QIconEngine
{
public:
    explicit DeferredIconEngine(std::function<QIcon()> make)
        : m_make(std::move(make))
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    // The size asked for is in device pixels already: the pixmap is taken
    // at ratio 1, as the made icon's own engine would give it.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    [[nodiscard]] bool isNull() override { return false; }
    [[nodiscard]] QString key() const override { return QStringLiteral("vetrama-deferred"); }
    [[nodiscard]] QIconEngine *clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon &icon()
    {
        if (!m_made) {
            m_icon = m_make();
            m_made = true;
        }
        return m_icon;
    }

    std::function<QIcon()> m_make;
    QIcon m_icon;
    bool m_made = false;
};

// A glyph of the menus, tool bars and buttons: one SVG at its size in
// device-independent pixels, drawn when it is first painted, at the size in
// device pixels the screen asks for (so it is sharp on a dense screen too).
// A command that no window has shown yet costs nothing. Its disabled and
// active looks are made from the drawn pixmap by the style, as for a plain
// icon of that pixmap.
class GlyphIconEngine final : public QIconEngine
{
public:
    GlyphIconEngine(QString resource, QSize size)
        : m_resource(std::move(resource))
        , m_size(size)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap drawn = scaledPixmap(rect.size() * ratio, mode, state, ratio);
        drawn.setDevicePixelRatio(ratio);
        const QSize shown = drawn.deviceIndependentSize().toSize();
        painter->drawPixmap(QRect(rect.x() + (rect.width() - shown.width()) / 2,
                                  rect.y() + (rect.height() - shown.height()) / 2, shown.width(),
                                  shown.height()),
                            drawn);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }
    // size is in device pixels; the glyph is drawn at its own size times
    // scale, or smaller where that does not fit.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        const QPixmap drawn = RenderSvg(m_resource, glyphSize(size, scale));
        if (mode == QIcon::Normal)
            return drawn;
        QIcon plain;
        plain.addPixmap(drawn);
        return plain.pixmap(drawn.size(), 1.0, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return glyphSize(size, 1.0); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {m_size}; }
    [[nodiscard]] QString key() const override { return QStringLiteral("vetrama-glyph"); }
    [[nodiscard]] QIconEngine *clone() const override { return new GlyphIconEngine(*this); }

private:
    [[nodiscard]] QSize glyphSize(const QSize &box, qreal scale) const
    {
        const QSize wanted = (QSizeF(m_size) * scale).toSize();
        if (wanted.width() <= box.width() && wanted.height() <= box.height())
            return wanted;
        return wanted.scaled(box, Qt::KeepAspectRatio);
    }

    QString m_resource;
    QSize m_size;
};

QIcon glyph(const QString &resource, QSize size)
{
    return QIcon(new GlyphIconEngine(resource, size));
}

} // namespace

QIcon ImageListIcon(ImageIndex index, int pixels)
{
    static const std::array<const char *, ImageListCount> names = {
        "blank-sheet", "diskette",      "printer",   "window-tool", "prohibition", "framed-page",
        "help",        "info",          "open-book", "open-folder", "continue",    "search-tree",
        "step-first",  "step-previous", "step-next", "step-last",   "replay-show", "check-yourself",
    };
    const auto i = static_cast<std::size_t>(index);
    return glyph(QStringLiteral(":/images/%1.svg").arg(QLatin1String(names[i])), QSize(pixels, pixels));
}

QPixmap TaskPicture(QSize size)
{
    return RenderSvg(QStringLiteral(":/images/task-picture.svg"), size);
}

QIcon SolveGlyph(int pixels)
{
    return glyph(QStringLiteral(":/images/solve.svg"), QSize(pixels, pixels));
}

QIcon CloseGlyph(int pixels)
{
    return glyph(QStringLiteral(":/images/close.svg"), QSize(pixels, pixels));
}

QIcon DeferredIcon(std::function<QIcon()> make)
{
    return QIcon(new DeferredIconEngine(std::move(make)));
}

QIcon ProgramIcon()
{
    // Drawn when first asked for: where no window system shows the
    // program's icon, it costs nothing.
    return DeferredIcon([] {
        QIcon icon;
        for (const int side : ProgramIconSizes)
            icon.addPixmap(RenderSvg(QString::fromLatin1(ProgramIconResource), QSize(side, side)));
        return icon;
    });
}

} // namespace vetrama
