#include "render/FontColour.h"
#include "render/PainterSurface.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <functional>
#include <limits>

using namespace vetrama;

namespace {

QImage paint(const std::function<void(TreeSurface &)> &draw, CanvasState &state)
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::green);
    QPainter painter(&image);
    PainterSurface surface(painter, state);
    draw(surface);
    painter.end();
    return image;
}

// The box [left, right] x [top, bottom] that holds every pixel not green.
QRect painted(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(0, 255, 0))
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

class PainterSurfaceTest : public QObject
{
    Q_OBJECT

private slots:
    void shapesCoverTheirBoxWithoutItsRightAndBottomEdges_data()
    {
        QTest::addColumn<bool>("ellipse");
        QTest::newRow("rectangle") << false;
        QTest::newRow("ellipse") << true;
    }

    void shapesCoverTheirBoxWithoutItsRightAndBottomEdges()
    {
        QFETCH(bool, ellipse);
        CanvasState state;
        const QImage image = paint(
            [&](TreeSurface &s) {
                s.setPen(Black, 1);
                s.setBrushColour(White);
                if (ellipse)
                    s.ellipse(5, 6, 25, 30);
                else
                    s.rectangle(5, 6, 25, 30);
            },
            state);
        QCOMPARE(painted(image), QRect(QPoint(5, 6), QPoint(24, 29)));
        QCOMPARE(image.pixel(15, 18), qRgb(255, 255, 255)); // filled with the brush
        if (!ellipse) {
            QCOMPARE(image.pixel(5, 18), qRgb(0, 0, 0));
            QCOMPARE(image.pixel(24, 18), qRgb(0, 0, 0));
            QCOMPARE(image.pixel(15, 29), qRgb(0, 0, 0));
        }
    }

    void penAndBrushStayForTheNextCall()
    {
        CanvasState state;
        (void) paint(
            [](TreeSurface &s) {
                s.setPen(0x0000FF, 3);
                s.setBrushColour(0x00FF00);
            },
            state);
        QCOMPARE(state.penWidth, 3);
        QCOMPARE(state.penColour, QColor(255, 0, 0)); // 0x00BBGGRR
        QCOMPARE(state.brushColour, QColor(0, 255, 0));
        const QImage image = paint([](TreeSurface &s) { s.line(5, 20, 35, 20); }, state);
        // A three-pixel red line.
        QCOMPARE(image.pixel(20, 20), qRgb(255, 0, 0));
        QCOMPARE(painted(image).height(), 3);
    }

    // A font height from the settings file may be any int, the lowest too.
    void fontHeightIsItsMagnitudeInPixels_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("pixels");
        QTest::newRow("character height") << -12 << 12;
        QTest::newRow("cell height") << 15 << 15;
        QTest::newRow("lowest int") << std::numeric_limits<int>::min() << std::numeric_limits<int>::max();
        QTest::newRow("highest int") << std::numeric_limits<int>::max() << std::numeric_limits<int>::max();
    }

    void fontHeightIsItsMagnitudeInPixels()
    {
        QFETCH(int, height);
        QFETCH(int, pixels);
        CanvasState state;
        (void) paint([&](TreeSurface &s) { s.setFontHeight(height); }, state);
        QCOMPARE(state.font.pixelSize(), pixels);
        FontSpec spec;
        spec.height = height;
        QCOMPARE(ToQFont(spec).pixelSize(), pixels);
    }

    void textSitsOnAnOpaqueBrushBackgroundAtItsTopLeftCorner()
    {
        CanvasState state;
        state.font = ScreenCanvasFont();
        const QImage image = paint(
            [](TreeSurface &s) {
                s.setBrushColour(0xFFFF00); // cyan
                s.text(4, 7, "1,2");
            },
            state);
        const QRect box = painted(image);
        QCOMPARE(box.topLeft(), QPoint(4, 7));
        QCOMPARE(box.height(), QFontMetrics(state.font).height());
        QCOMPARE(image.pixel(4, 7), qRgb(0, 255, 255));
        bool ink = false;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                ink = ink || qGray(image.pixel(x, y)) < 100;
        QVERIFY(ink);
    }
};

QTEST_MAIN(PainterSurfaceTest)
#include "tst_paintersurface.moc"
