#include "render/Images.h"
#include "render/ReadyGlyphs.h"
#include "render/SvgImage.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

using namespace vetrama;

// The compiled-in pictures are drawn once per picture and size: the
// dialogs that show the same glyph share one image, and the image is the
// picture itself, not another one kept under the same name.
class TestImages : public QObject
{
    Q_OBJECT

private slots:
    void sameImageForSamePictureAndSize_data();
    void sameImageForSamePictureAndSize();
    void readyGlyphsAreWhatTheirSvgsDraw();
};

void TestImages::sameImageForSamePictureAndSize_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("otherResource");
    QTest::addColumn<QSize>("otherSize");

    QTest::newRow("glyph") << ":/images/solve.svg" << QSize(16, 16) << ":/images/close.svg" << QSize(15, 15);
    QTest::newRow("same glyph, two sizes")
        << ":/images/close.svg" << QSize(15, 15) << ":/images/close.svg" << QSize(16, 16);
    QTest::newRow("two glyphs, one size")
        << ":/images/help.svg" << QSize(16, 16) << ":/images/diskette.svg" << QSize(16, 16);
    QTest::newRow("task picture") << ":/images/task-picture.svg" << QSize(55, 63) << ":/images/info.svg"
                                  << QSize(55, 63);
}

void TestImages::sameImageForSamePictureAndSize()
{
    QFETCH(QString, resource);
    QFETCH(QSize, size);
    QFETCH(QString, otherResource);
    QFETCH(QSize, otherSize);

    const QPixmap first = RenderSvg(resource, size);
    const QPixmap again = RenderSvg(resource, size);
    QCOMPARE(first.size(), size);
    QCOMPARE(again.cacheKey(), first.cacheKey());

    // Another picture or another size is an image of its own, of its size.
    const QPixmap other = RenderSvg(otherResource, otherSize);
    QCOMPARE(other.size(), otherSize);
    QVERIFY(other.cacheKey() != first.cacheKey());

    // What is kept is what the SVG draws at that size.
    QImage expected(size, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&expected);
    renderer.render(&painter);
    painter.end();
    QCOMPARE(again.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);
}

// The glyphs drawn at build time are the pixels the SVG draws now, and
// every glyph of the menus and tool bars is there at its size and twice it.
void TestImages::readyGlyphsAreWhatTheirSvgsDraw()
{
    QSet<QString> ready;
    for (const ReadyGlyph &glyph : ReadyGlyphs()) {
        const QString resource = QString::fromLatin1(glyph.resource);
        const QSize size(glyph.width, glyph.height);
        ready.insert(QStringLiteral("%1@%2").arg(resource).arg(glyph.width));
        QSvgRenderer renderer(resource);
        QVERIFY2(renderer.isValid(), qPrintable(resource));
        QCOMPARE(ReadyGlyphImage(resource, size), DrawSvgImage(renderer, size));
        QCOMPARE(RenderSvg(resource, size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 DrawSvgImage(renderer, size));
    }

    const QStringList pictures = {QStringLiteral("program-icon.svg"), QStringLiteral("task-picture.svg")};
    const QStringList glyphs = QDir(QStringLiteral(":/images")).entryList({QStringLiteral("*.svg")});
    QVERIFY(glyphs.size() > 10);
    for (const QString &name : glyphs) {
        if (pictures.contains(name))
            continue;
        const int side = name == QLatin1String("close.svg") ? 15 : 16;
        for (const int scale : {1, 2}) {
            const QString key = QStringLiteral(":/images/%1@%2").arg(name).arg(side * scale);
            QVERIFY2(ready.contains(key), qPrintable(key));
        }
    }
    // A size the build did not draw is left to the SVG.
    QVERIFY(ReadyGlyphImage(QStringLiteral(":/images/help.svg"), QSize(24, 24)).isNull());
    QVERIFY(ReadyGlyphImage(QStringLiteral(":/images/task-picture.svg"), QSize(55, 63)).isNull());
}

QTEST_MAIN(TestImages)
#include "tst_images.moc"
