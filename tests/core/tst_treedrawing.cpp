/*
 * Checks DrawNode by recording each call it makes on a SpelledSurface as text and comparing the
 * list with an expected one. This is done first in screen units and then through a PaperMapping
 * built for a page width. node() packs a bound, row, column, level, side and inclusion flag into a
 * TTreeNodeRec. In the expected lists each level sits 100 units lower, right nodes are drawn at x
 * 150 and left nodes at 75. An excluded node gets an extra "___" text, and a non-root node ends
 * with a line up to its parent.
 */
#include "SpelledSurface.h"

#include "core/TreeDrawing.h"

#include <QtTest>

using namespace vetrama;
using vetrama::test::SpelledSurface;

namespace {

// Row, column and level are narrowed to bytes, so only values from 0 to 255 arrive unchanged.
TTreeNodeRec node(double bound, int row, int col, int level, bool isRight, bool included)
{
    return {bound,
            static_cast<std::uint8_t>(row),
            static_cast<std::uint8_t>(col),
            static_cast<std::uint8_t>(level),
            isRight,
            included};
}

} // namespace

// Needed so QTest data columns can hold a TTreeNodeRec.
Q_DECLARE_METATYPE(vetrama::TTreeNodeRec)

class TestTreeDrawing : public QObject
{
    Q_OBJECT

private slots:
    void screenNodes_data();
    void screenNodes();
    void paperNodes_data();
    void paperNodes();
};

void TestTreeDrawing::screenNodes_data()
{
    QTest::addColumn<TTreeNodeRec>("node");
    QTest::addColumn<QStringList>("calls");

    // The text at (165,68) is the "row,col" label and the one at (205,85) is the bound. The root
    // draws no line.
    QTest::newRow("root") << node(10, 0, 0, 0, true, true)
                          << QStringList{"pen 0 2", "ellipse 150 50 200 100", "text 165 68 0,0",
                                         "text 205 85 10"};
    // The line runs from this node's top centre (100,150) to the parent's bottom centre (175,100).
    // The "___" mark sits at (89,154), just inside the ellipse.
    QTest::newRow("excluded left, level 1")
        << node(16, 1, 3, 1, false, false)
        << QStringList{"pen 0 2",         "ellipse 75 150 125 200", "text 90 168 1,3",
                       "text 130 185 16", "text 89 154 ___",        "line 100 150 175 100"};
    QTest::newRow("included right, level 2")
        << node(13.5, 3, 2, 2, true, true)
        << QStringList{"pen 0 2", "ellipse 150 250 200 300", "text 165 268 3,2", "text 205 285 13.5",
                       "line 175 250 175 200"};
    QTest::newRow("included left, level 2")
        << node(14, 1, 3, 2, false, true)
        << QStringList{"pen 0 2", "ellipse 75 250 125 300", "text 90 268 1,3", "text 130 285 14",
                       "line 100 250 175 200"};
    // A negative bound is printed as is.
    QTest::newRow("excluded right, level 3")
        << node(-2, 4, 5, 3, true, false)
        << QStringList{"pen 0 2",         "ellipse 150 350 200 400", "text 165 368 4,5",
                       "text 205 385 -2", "text 164 354 ___",        "line 175 350 175 300"};
}

void TestTreeDrawing::screenNodes()
{
    QFETCH(TTreeNodeRec, node);
    QFETCH(QStringList, calls);
    SpelledSurface surface;
    DrawNode(surface, node, NumberFormat{"."});
    QCOMPARE(surface.calls, calls);
}

void TestTreeDrawing::paperNodes_data()
{
    QTest::addColumn<int>("pageWidth");
    QTest::addColumn<TTreeNodeRec>("node");
    QTest::addColumn<QStringList>("calls");

    // Colour 0x0000FF is red: the pen takes the print font's colour on paper.
    QTest::newRow("4800 wide, root") << 4800 << node(10, 0, 0, 0, true, true)
                                     << QStringList{"font -96", "pen 255 8", "ellipse 3600 400 4000 800",
                                                    "text 3720 544 0,0", "text 4040 680 10"};
    // Mapping is scale times screen x plus half the page width, and scale times screen y. At width
    // 4800 the root's x 150 becomes 8*150 + 2400 = 3600. Here the left child's x 75 becomes 8*75 +
    // 2500 = 3100, and its y 150 becomes 1200.
    QTest::newRow("5000 wide, excluded left level 1")
        << 5000 << node(18, 3, 2, 1, false, false)
        << QStringList{
               "font -96",          "pen 255 8",          "ellipse 3100 1200 3500 1600", "text 3220 1344 3,2",
               "text 3540 1480 18", "text 3212 1232 ___", "line 3300 1200 3900 800"};
    // At scale 1 the coordinates only shift, 150 + 599 = 749. The pen stays 2 wide, while at scale
    // 8 it is 8.
    QTest::newRow("scale 1 keeps a pen of 2")
        << 1199 << node(10, 0, 0, 0, true, true)
        << QStringList{"font -12", "pen 255 2", "ellipse 749 50 799 100", "text 764 68 0,0",
                       "text 804 85 10"};
    // A 500-wide page still maps at scale 1 and shifts by 250, so the root starts at 400.
    QTest::newRow("narrow page draws at scale 1")
        << 500 << node(10, 0, 0, 0, true, true)
        << QStringList{"font -12", "pen 255 2", "ellipse 400 50 450 100", "text 415 68 0,0",
                       "text 455 85 10"};
}

void TestTreeDrawing::paperNodes()
{
    QFETCH(int, pageWidth);
    QFETCH(TTreeNodeRec, node);
    QFETCH(QStringList, calls);
    SpelledSurface surface;
    // The pen's first figure in the expected calls is this colour, 0x0000FF, printed as 255.
    const PaperMapping paper = PaperMapping::forPage(pageWidth, 0x0000FF);
    DrawNode(surface, node, NumberFormat{"."}, &paper);
    QCOMPARE(surface.calls, calls);
}

QTEST_APPLESS_MAIN(TestTreeDrawing)
#include "tst_treedrawing.moc"
