// Draws the glyphs of the menus and tool bars from their SVGs, at their
// own size and at twice it, and writes them as a C++ source of premultiplied
// ARGB pixels, so the program need not parse those SVGs when it starts.
//
//   vetrama-draw-glyphs OUT.cpp RESOURCE_DIR NAME=SIDE...
//
// NAME is a file under RESOURCE_DIR ("images/help.svg"), SIDE its size in
// device-independent pixels.
#include "render/SvgImage.h"

#include <QGuiApplication>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: vetrama-draw-glyphs OUT.cpp RESOURCE_DIR NAME=SIDE...\n");
        return 2;
    }
    QSaveFile out(args[1]);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text)) {
        std::fprintf(stderr, "vetrama-draw-glyphs: cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    QTextStream text(&out);
    text << "// Made by vetrama-draw-glyphs from the SVGs in resources/: do not edit.\n"
            "#include \"render/ReadyGlyphs.h\"\n\n"
            "#include <array>\n\n"
            "namespace vetrama {\n\nnamespace {\n\n";
    QStringList entries;
    int index = 0;
    for (qsizetype i = 3; i < args.size(); ++i) {
        const QString name = args[i].section(QLatin1Char('='), 0, 0);
        bool ok = false;
        const int side = args[i].section(QLatin1Char('='), 1).toInt(&ok);
        QSvgRenderer renderer(args[2] + QLatin1Char('/') + name);
        if (!ok || side <= 0 || !renderer.isValid()) {
            std::fprintf(stderr, "vetrama-draw-glyphs: cannot draw %s\n", qPrintable(args[i]));
            return 1;
        }
        for (const int scale : {1, 2}) {
            const QImage image = vetrama::DrawSvgImage(renderer, QSize(side, side) * scale);
            text << "const std::uint32_t glyph" << index << "[] = {";
            for (int y = 0; y < image.height(); ++y) {
                const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
                text << "\n   ";
                for (int x = 0; x < image.width(); ++x)
                    text << " 0x" << QString::number(row[x], 16).rightJustified(8, QLatin1Char('0')) << ',';
            }
            text << "\n};\n\n";
            entries << QStringLiteral("    ReadyGlyph{\":/%1\", %2, %2, glyph%3},\n")
                           .arg(name)
                           .arg(side * scale)
                           .arg(index);
            ++index;
        }
    }
    text << "const std::array<ReadyGlyph, " << index << "> glyphs = {\n"
         << entries.join(QString()) << "};\n\n"
         << "} // namespace\n\nstd::span<const ReadyGlyph> ReadyGlyphs()\n{\n    return glyphs;\n}\n\n"
         << "} // namespace vetrama\n";
    text.flush();
    if (text.status() != QTextStream::Ok || !out.commit()) {
        std::fprintf(stderr, "vetrama-draw-glyphs: cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}
