#include "core/PrintLayout.h"

#include <QtTest>

#include <climits>

using namespace vetrama;

namespace {

std::vector<std::string> numberedLines(int count)
{
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back("line " + std::to_string(i));
    return lines;
}

std::array<TTreeNodeRec, TreeNodeCount> sevenRecords()
{
    std::array<TTreeNodeRec, TreeNodeCount> nodes{};
    for (int k = 0; k < TreeNodeCount; ++k)
        nodes[static_cast<std::size_t>(k)].Bound = k;
    return nodes;
}

} // namespace

class TestPrintLayout : public QObject
{
    Q_OBJECT

private slots:
    void positions_data();
    void positions();
    void linesBelowThePageAreLost();
    void extremeSettingsStayInRange();
};

void TestPrintLayout::positions_data()
{
    QTest::addColumn<int>("printOffset");
    QTest::addColumn<int>("fontHeight");
    QTest::addColumn<int>("pageWidth");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("scaledFont");
    QTest::addColumn<QPoint>("first");
    QTest::addColumn<QPoint>("second");
    QTest::addColumn<int>("treeOffset");

    // The worked page: the root circle then starts at 2400 + 8 * 150.
    QTest::newRow("page 4800") << 100 << -12 << 4800 << 8 << -96 << QPoint(800, 400) << QPoint(800, 504)
                               << 2400;
    QTest::newRow("page 5000 drops the remainder")
        << 100 << -12 << 5000 << 8 << -96 << QPoint(800, 400) << QPoint(800, 504) << 2500;
    QTest::newRow("positive height pitches by its size")
        << 10 << 20 << 1200 << 2 << 40 << QPoint(20, 100) << QPoint(20, 142) << 600;
    QTest::newRow("narrow page is drawn at scale 1")
        << 100 << -12 << 500 << 1 << -12 << QPoint(100, 50) << QPoint(100, 63) << 250;
}

void TestPrintLayout::positions()
{
    QFETCH(int, printOffset);
    QFETCH(int, fontHeight);
    QFETCH(int, pageWidth);
    QFETCH(int, scale);
    QFETCH(int, scaledFont);
    QFETCH(QPoint, first);
    QFETCH(QPoint, second);
    QFETCH(int, treeOffset);

    const auto nodes = sevenRecords();
    const PrintedPage page = LayOutPage(numberedLines(2), printOffset, fontHeight, 0x0000FF, pageWidth,
                                        100000, std::span<const TTreeNodeRec>(nodes).first(5));
    QCOMPARE(page.paper.PaperScale, scale);
    QCOMPARE(page.paper.offset, treeOffset);
    QCOMPARE(page.paper.fontColour, Colour{0x0000FF});
    QCOMPARE(page.fontHeight, scaledFont);
    QCOMPARE(page.lines.size(), std::size_t{2});
    QCOMPARE(QPoint(page.lines[0].x, page.lines[0].y), first);
    QCOMPARE(QPoint(page.lines[1].x, page.lines[1].y), second);
    QCOMPARE(page.lines[1].text, std::string("line 1"));
    QCOMPARE(page.nodes.size(), std::size_t{5});
}

void TestPrintLayout::linesBelowThePageAreLost()
{
    // Scale 8, pitch 104 from y 400: line 36 starts at 4144, line 37 at 4248.
    const PrintedPage page = LayOutPage(numberedLines(60), 100, -12, 0, 4800, 4248, {});
    QCOMPARE(page.lines.size(), std::size_t{37});
    QCOMPARE(page.lines.back().y, 4144);
    QCOMPARE(page.lines.back().text, std::string("line 36"));

    const PrintedPage offRight = LayOutPage(numberedLines(3), 700, -12, 0, 4800, 6000, {});
    QVERIFY(offRight.lines.empty());
}

void TestPrintLayout::extremeSettingsStayInRange()
{
    const PrintedPage page = LayOutPage(numberedLines(3), 65535, INT_MIN, 0, 40000000, INT_MAX, {});
    QCOMPARE(page.paper.PaperScale, 66666);
    QCOMPARE(page.fontHeight, INT_MIN);
    QVERIFY(page.lines.empty()); // 66666 * 65535 lies far right of the page

    const PrintedPage tall = LayOutPage(numberedLines(3), 0, INT_MIN, 0, 600, INT_MAX, {});
    QCOMPARE(tall.lines.size(), std::size_t{1}); // the second line would start 2^31 + 51 down
}

QTEST_GUILESS_MAIN(TestPrintLayout)
#include "tst_printlayout.moc"
