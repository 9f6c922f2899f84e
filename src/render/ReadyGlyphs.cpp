/*
 * Looks up a glyph drawn at build time by its resource path and exact pixel size, and shows its
 * kept pixels as an image without copying them; with no match it returns a null image.
 */
#include "render/ReadyGlyphs.h"

#include <QLatin1StringView>

namespace vetrama {

QImage ReadyGlyphImage(const QString &resource, QSize size)
{
    for (const ReadyGlyph &glyph : ReadyGlyphs()) {
        if (glyph.width == size.width() && glyph.height == size.height()
            && resource == QLatin1StringView(glyph.resource)) {
            return QImage(reinterpret_cast<const uchar *>(glyph.pixels), glyph.width, glyph.height,
                          static_cast<qsizetype>(glyph.width) * 4, QImage::Format_ARGB32_Premultiplied);
        }
    }
    return {};
}

} // namespace vetrama
