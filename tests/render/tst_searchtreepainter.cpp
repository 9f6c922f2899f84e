/*
 * Builds search outcomes from small tasks with SearchTask, paints their trees with
 * SearchTreePainter and checks the result by sampling pixels or reading the SVG text. The helpers
 * near, shows and blank compare colours within a tolerance or against exact white. insideCircle
 * and the connector midpoint give places in the painter's own units, which each test offsets by
 * treeOrigin or multiplies by the scale. Saved files are checked in three parts: the heading band
 * above the tree, the tree itself pixel for pixel, and the legend band below it.
 */
#include "support/Tasks.h"

#include "core/Search.h"
#include "render/SearchTreePainter.h"

#include <QImage>
#include <QPainter>
#include <QXmlStreamReader>
#include <QtTest>

#include <cmath>

using namespace vetrama;
using vetrama::test::inf;
using vetrama::test::makeTask;

namespace {

// The continuation of this 4-city task has a record path, superseded and
// final records, cut-off nodes and, with the second task, dead ends.
SearchOutcome notProved()
{
    return SearchTask(makeTask({{inf, 2, 4, 4}, {9, inf, 10, 10}, {4, 3, inf, 10}, {5, 4, 8, inf}}),
                      NumberLabels{});
}

SearchOutcome withDeadEnds()
{
    return SearchTask(makeTask({{inf, inf, 1, 7}, {4, inf, inf, inf}, {4, 1, inf, 10}, {2, 3, inf, inf}}),
                      NumberLabels{});
}

// Each channel may differ by up to 8 and alpha is ignored, so antialiased or blended pixels still
// match; for example (250,250,250) counts as white.
bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8
           && std::abs(a.blue() - b.blue()) <= 8;
}

// A point inside a node's circle, clear of its label and of the outline.
QPointF insideCircle(const SearchTreeLayout &layout, int id)
{
    // Circles are indexed by node id, so every id must be a valid position in layout.circles.
    const TreeBox &c = layout.circles[static_cast<std::size_t>(id)];
    return {c.x + c.width / 2, c.y + 9};
}

// The tree alone, as the window paints it, at scale.
QImage treeImage(const SearchTreePainter &painter, qreal scale)
{
    // A new QImage's pixels are uninitialised, so it is filled white first; anything the painter
    // leaves untouched then reads as background.
    QImage image((painter.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter on(&image);
    // Scaling before painting lets the painter work in its own units while the image gets scale
    // times as many pixels.
    on.scale(scale, scale);
    painter.paint(on);
    return image;
}

// Whether some pixel of the area is near colour.
bool shows(const QImage &image, const QRect &area, QColor colour)
{
    // The bounds are inclusive and the scan stops at the first match; an empty rectangle (bottom
    // above top) gives false.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (near(image.pixelColor(x, y), colour))
                return true;
    return false;
}

bool blank(const QImage &image, const QRect &area)
{
    // The comparison is exact and includes alpha 255, so callers convert to Format_RGB32 first; an
    // empty rectangle counts as blank.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

// A non-empty heading adds a band of ink above the tree in saved files.
const QString Heading = QStringLiteral("Задание № 7");

} // namespace

class TestSearchTreePainter : public QObject
{
    Q_OBJECT

private slots:
    void pngMarksEveryStatus_data();
    void pngMarksEveryStatus();
    void pngPaintsAtItsScale();
    void fileCarriesHeadingAndLegend_data();
    void fileCarriesHeadingAndLegend();
    void legendWrapsToItsWidth();
    void svgHoldsTheWholeTree();
};

void TestSearchTreePainter::pngMarksEveryStatus_data()
{
    QTest::addColumn<bool>("deadEnds");
    QTest::newRow("cut-offs and records") << false;
    QTest::newRow("dead ends") << true;
}

void TestSearchTreePainter::pngMarksEveryStatus()
{
    QFETCH(bool, deadEnds);
    const SearchOutcome search = deadEnds ? withDeadEnds() : notProved();
    QVERIFY(search.tourFound());
    const SearchTreePainter painter(search, {});
    const SearchTreeStyle style;
    const QImage image = treeImage(painter, 1.0);
    QCOMPARE(image.size(),
             QSize(int(std::ceil(painter.size().width())), int(std::ceil(painter.size().height()))));

    // Marks the record node and its ancestors by following parent links up to the root; if the
    // record is 5, with parent 2 and grandparent 0, then 0, 2 and 5 are set.
    std::vector<bool> onPath(search.tree.size(), false);
    for (std::optional<int> at = search.recordNode; at; at = search.tree[std::size_t(*at)].parent)
        onPath[std::size_t(*at)] = true;
    int dead = 0;
    for (const SearchNode &node : search.tree) {
        const QColor inside = image.pixelColor(insideCircle(painter.layout(), node.id).toPoint());
        const QByteArray where = "node " + QByteArray::number(node.id);
        switch (node.status) {
        case SearchNodeStatus::Record:
            QVERIFY2(near(inside, style.recordFill), where);
            break;
        case SearchNodeStatus::Cut:
            QVERIFY2(near(inside, style.cutFill), where);
            break;
        case SearchNodeStatus::Dead: {
            ++dead;
            QVERIFY2(near(inside, style.deadFill), where);
            // The dead-end bar under the circle.
            const TreeBox &c = painter.layout().circles[std::size_t(node.id)];
            // The dead-end mark is sampled 6 units right of the circle's centre and 9 below its
            // box.
            QVERIFY2(near(image.pixelColor(QPoint(int(c.x + c.width / 2 + 6), int(c.y + c.height + 9))),
                          style.deadInk),
                     where);
            break;
        }
        case SearchNodeStatus::Followed:
        case SearchNodeStatus::Open:
            // Followed and open nodes are left unfilled.
            QVERIFY2(near(inside, Qt::white), where);
            break;
        }
        // The connector's middle: green on the record path, dark elsewhere.
        if (node.parent) {
            const TreeBox &from = painter.layout().circles[std::size_t(*node.parent)];
            const TreeBox &to = painter.layout().circles[std::size_t(node.id)];
            // This is the midpoint between the parent's bottom centre and the child's top centre.
            // Subtracting 0.5 before lround picks the pixel whose cell holds the midpoint: 40.5
            // gives 40, and 40.3 gives lround(39.8), which is also 40.
            const QPoint middle(int(std::lround((from.x + from.width / 2 + to.x + to.width / 2) / 2 - 0.5)),
                                int(std::lround((from.y + from.height + to.y) / 2 - 0.5)));
            const QColor line = image.pixelColor(middle);
            // Off the record path the line must not be green and must be dark enough (lightness
            // below 200) to show that a connector was drawn there.
            QVERIFY2(onPath[std::size_t(node.id)] ? near(line, style.recordInk)
                                                  : !near(line, style.recordInk) && line.lightness() < 200,
                     where);
        }
    }
    // The dead-ends row must produce at least one dead node, and the other row must produce none.
    QCOMPARE(dead > 0, deadEnds);
}

void TestSearchTreePainter::pngPaintsAtItsScale()
{
    const SearchOutcome search = notProved();
    const SearchTreePainter painter(search, {});
    const QImage once = QImage::fromData(painter.toPng(1.0, Heading));
    const QImage twice = QImage::fromData(painter.toPng(2.0, Heading));
    // fileSize covers the heading and the legend as well as the tree.
    QCOMPARE(once.size(), painter.fileSize(Heading).toSize());
    QCOMPARE(twice.size(), once.size() * 2);
    // The record node's fill at the same place of both pictures.
    const QPointF origin = painter.treeOrigin(Heading);
    // treeOrigin shifts layout coordinates into file coordinates; doubling the point below maps it
    // into the 2x image.
    const QPointF at = origin + insideCircle(painter.layout(), *search.recordNode);
    QCOMPARE(twice.pixelColor((at * 2).toPoint()), once.pixelColor(at.toPoint()));
    // The root's outline, painted at twice the scale, is twice as wide.
    TreeBox c = painter.layout().circles[0];
    c.x += origin.x();
    c.y += origin.y();
    // Counts pixels darker than lightness 160 on row y, from x1 up to but not including x2.
    auto darkAcross = [](const QImage &image, int y, int x1, int x2) {
        int dark = 0;
        for (int x = x1; x < x2; ++x)
            dark += image.pixelColor(x, y).lightness() < 160 ? 1 : 0;
        return dark;
    };
    const int y = int(c.y + c.height / 2);
    // The span runs from 3 left of the root's box to 8 right of its left edge, crossing the left
    // outline at mid-height.
    const int thin = darkAcross(once, y, int(c.x) - 3, int(c.x + 8));
    const int thick = darkAcross(twice, 2 * y, 2 * int(c.x) - 6, 2 * int(c.x + 8));
    QVERIFY(thin >= 1);
    // One pixel of slack either way allows for rounding: a thin count of 2 accepts a thick count
    // from 3 to 5.
    QVERIFY(thick >= 2 * thin - 1 && thick <= 2 * thin + 1);
}

void TestSearchTreePainter::fileCarriesHeadingAndLegend_data()
{
    QTest::addColumn<bool>("wide"); // the tree wider than the legend
    QTest::addColumn<QString>("heading");
    QTest::newRow("4 cities, headed") << true << Heading;
    QTest::newRow("4 cities, no heading") << true << QString();
    QTest::newRow("3 cities, narrower than the legend") << false << Heading;
}

// A saved picture is the tree as the window paints it, the task's title
// above it and the colour code below it, nothing cut at its edges.
void TestSearchTreePainter::fileCarriesHeadingAndLegend()
{
    QFETCH(bool, wide);
    QFETCH(QString, heading);
    const SearchOutcome search
        = wide ? notProved() : SearchTask(makeTask({{inf, 5, 3}, {2, inf, 7}, {4, 6, inf}}), NumberLabels{});
    const SearchTreePainter painter(search, {});
    const SearchTreeStyle style;
    // RGB32 drops alpha, so blank() can compare against opaque white and the copied tree can match
    // treeImage converted the same way.
    const QImage file = QImage::fromData(painter.toPng(1.0, heading)).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(file.size(), painter.fileSize(heading).toSize());
    const QPoint origin = painter.treeOrigin(heading).toPoint();
    // The origin must be whole pixels, or the copied rectangle would not line up with treeImage.
    QCOMPARE(QPointF(origin), painter.treeOrigin(heading));
    const QRect tree(origin, painter.size().toSize());
    QVERIFY(QRect(QPoint(0, 0), file.size()).contains(tree));
    // A wide tree sets the file width exactly; a narrow one sits inside a file widened by the
    // legend.
    QCOMPARE(tree.width() == file.width(), wide);

    // The tree itself, pixel for pixel.
    QCOMPARE(file.copy(tree), treeImage(painter, 1.0).convertToFormat(QImage::Format_RGB32));

    // The heading: ink above the tree exactly when there is one.
    const QRect above(0, 0, file.width(), origin.y());
    // With no heading, the band above the tree is either empty or all white.
    QCOMPARE(!above.isEmpty() && !blank(file, above), !heading.isEmpty());

    // The legend below the tree: a sample of every colour the nodes use,
    // and a white margin all round the picture.
    const QRect below(0, tree.bottom() + 1, file.width(), file.height() - tree.bottom() - 1);
    for (const QColor colour :
         {style.recordInk, style.recordFill, style.cutFill, style.deadFill, style.deadInk, style.ink})
        QVERIFY2(shows(file, below, colour), qPrintable(colour.name()));
    // Each edge must keep a pure white margin of 8 pixels.
    const QRect inner = QRect(QPoint(0, 0), file.size()).adjusted(8, 8, -8, -8);
    QVERIFY(blank(file, QRect(0, 0, file.width(), inner.top())));
    QVERIFY(blank(file, QRect(0, inner.bottom() + 1, file.width(), file.height() - inner.bottom() - 1)));
    QVERIFY(blank(file, QRect(0, 0, inner.left(), file.height())));
    QVERIFY(blank(file, QRect(inner.right() + 1, 0, file.width() - inner.right() - 1, file.height())));
}

// The legend fills rows as its width allows, each entry whole.
void TestSearchTreePainter::legendWrapsToItsWidth()
{
    const SearchTreeLegend legend;
    const qreal column = legend.columnWidth();
    // The legend has four entries: ten columns fit them in one row between 3 and 4 columns wide,
    // two columns give two rows of two, and half a column forces each entry onto its own row,
    // giving four rows.
    const QSizeF row = legend.size(10 * column);
    const QSizeF twoByTwo = legend.size(2 * column);
    const QSizeF oneColumn = legend.size(column / 2);
    QCOMPARE(twoByTwo.height(), 2 * row.height());
    QCOMPARE(oneColumn.height(), 4 * row.height());
    QVERIFY(row.width() <= 4 * column && row.width() > 3 * column);
    QVERIFY(twoByTwo.width() <= 2 * column);

    // Every name is painted inside the size given.
    const qreal width = 2 * column;
    // The legend is drawn at (10,10) with 10 pixels of padding, so any ink in the bottom or right
    // padding means it painted beyond the size it reported.
    QImage image(legend.size(width).toSize() + QSize(20, 20), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        legend.paint(painter, QPointF(10, 10), width);
    }
    QVERIFY(!blank(image, QRect(QPoint(10, 10), legend.size(width).toSize())));
    QVERIFY(blank(image, QRect(0, image.height() - 10, image.width(), 10)));
    QVERIFY(blank(image, QRect(image.width() - 10, 0, 10, image.height())));
}

void TestSearchTreePainter::svgHoldsTheWholeTree()
{
    const SearchOutcome search = notProved();
    // A comma number format is used, so the expected bounds below are formatted with "," too.
    const SearchTreePainter painter(search, NumberFormat{","});
    const QByteArray svg = painter.toSvg(QStringLiteral("Дерево поиска"), Heading);

    QXmlStreamReader xml(svg);
    QStringList texts;
    QString title;
    QString viewBox;
    // Only start elements are handled; readElementText reads through to the element's end, so
    // nested text is taken whole.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("svg"))
            viewBox = xml.attributes().value("viewBox").toString();
        else if (xml.name() == QLatin1String("title"))
            title = xml.readElementText();
        else if (xml.name() == QLatin1String("text"))
            texts << xml.readElementText().trimmed();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(title, QStringLiteral("Дерево поиска"));
    // The viewBox must match fileSize, the same extent as the PNG at scale 1.
    QCOMPARE(viewBox, QStringLiteral("0 0 %1 %2")
                          .arg(painter.fileSize(Heading).width())
                          .arg(painter.fileSize(Heading).height()));

    // Every node's bound and decision, and the numbers of the branches the
    // log names, are text in the file, with the heading and the legend.
    QStringList expected = SearchTreeLegend::names();
    expected << Heading;
    for (const SearchNode &node : search.tree) {
        expected << QString::fromStdString(FormatNumber(node.bound, NumberFormat{","}));
        if (node.parent)
            expected << QStringLiteral("(%1;%2)").arg(node.row).arg(node.col);
        if (node.takenUpAs)
            expected << QStringLiteral("№%1").arg(*node.takenUpAs);
    }
    expected.sort();
    texts.sort();
    QCOMPARE(texts, expected);
}

QTEST_MAIN(TestSearchTreePainter)
#include "tst_searchtreepainter.moc"
