#include "core/PrintLayout.h"
#include "core/Search.h"
#include "support/Tasks.h"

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

// The whole log of a five-city task whose first tour is not proved, with the
// continuation of the search below it.
std::vector<std::string> continuedLog()
{
    using vetrama::test::inf;
    const ProblemState task = vetrama::test::makeTask(
        {{inf, 4, 8, 7, 6}, {2, inf, 6, 1, 2}, {3, 1, inf, 3, 8}, {9, 2, 3, inf, 6}, {2, 9, 1, 4, inf}});
    LogText log = vetrama::test::solvedLog(task);
    const SearchOutcome search = ContinueSearch(task, log, NumberFormat{"."}, NumberLabels{});
    return search.error ? std::vector<std::string>{} : log.lines;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<std::string>)

class TestPrintLayout : public QObject
{
    Q_OBJECT

private slots:
    void positions_data();
    void positions();
    void linesBelowThePageAreLost();
    void extremeSettingsStayInRange();
    void pages_data();
    void pages();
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

void TestPrintLayout::pages_data()
{
    QTest::addColumn<std::vector<std::string>>("lines");
    QTest::addColumn<int>("printOffset");
    QTest::addColumn<int>("fontHeight");
    QTest::addColumn<int>("pageWidth");
    QTest::addColumn<int>("pageHeight");
    QTest::addColumn<int>("lineHeight");
    QTest::addColumn<QList<int>>("linesPerPage");

    // Scale 8, pitch 104 from y 400: on a page 4248 high the line at 4144
    // is the last that ends on it, when a line reaches as far as the pitch.
    QTest::newRow("fits") << numberedLines(37) << 100 << -12 << 4800 << 4248 << 104 << QList<int>{37};
    QTest::newRow("one line too long")
        << numberedLines(38) << 100 << -12 << 4800 << 4248 << 104 << QList<int>{37, 1};
    QTest::newRow("several pages") << numberedLines(100) << 100 << -12 << 4800 << 4248 << 104
                                   << QList<int>{37, 37, 26};
    QTest::newRow("text reaching past the pitch moves on")
        << numberedLines(37) << 100 << -12 << 4800 << 4248 << 109 << QList<int>{36, 1};
    QTest::newRow("empty log") << numberedLines(0) << 100 << -12 << 4800 << 4248 << 104 << QList<int>{0};
    // A4 less 10-point margins at 1200 dpi: scale 15, pitch 195 from y 750,
    // a line 204 high; 66 lines to a page.
    QTest::newRow("continuation log on A4")
        << continuedLog() << 100 << -12 << 9583 << 13700 << 204 << QList<int>{66, 66, 24};
    // Scale 1: a line 2300 high never fits below y 50 on a page 1000 high.
    QTest::newRow("lines taller than the page, one to a page")
        << numberedLines(3) << 10 << -2000 << 600 << 1000 << 2300 << QList<int>{1, 1, 1};
    QTest::newRow("offset past the right edge shows no line")
        << numberedLines(3) << 700 << -12 << 4800 << 4248 << 104 << QList<int>{0};
}

void TestPrintLayout::pages()
{
    QFETCH(std::vector<std::string>, lines);
    QFETCH(int, printOffset);
    QFETCH(int, fontHeight);
    QFETCH(int, pageWidth);
    QFETCH(int, pageHeight);
    QFETCH(int, lineHeight);
    QFETCH(QList<int>, linesPerPage);
    QVERIFY(!lines.empty() || linesPerPage == QList<int>{0});

    const auto nodes = sevenRecords();
    const std::vector<PrintedPage> pages
        = LayOutPages(lines, printOffset, fontHeight, 0x00FF00, pageWidth, pageHeight, nodes, lineHeight);

    QList<int> counts;
    for (const PrintedPage &page : pages)
        counts << static_cast<int>(page.lines.size());
    QCOMPARE(counts, linesPerPage);

    const int scale = pages.front().paper.PaperScale;
    const int pitch = scale * (std::abs(fontHeight) + 1);
    const int top = scale * 50;
    std::vector<std::string> printed;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const PrintedPage &page = pages[p];
        QCOMPARE(page.pageWidth, pageWidth);
        QCOMPARE(page.pageHeight, pageHeight);
        QCOMPARE(page.paper.PaperScale, scale);
        QCOMPARE(page.paper.fontColour, Colour{0x00FF00});
        QCOMPARE(page.fontHeight, fontHeight * scale);
        // The tree only beside the first page's lines.
        QCOMPARE(page.nodes.size(), p == 0 ? nodes.size() : std::size_t{0});
        for (std::size_t k = 0; k < page.lines.size(); ++k) {
            const PrintedLine &line = page.lines[k];
            QCOMPARE(line.x, scale * printOffset);
            QCOMPARE(line.y, top + static_cast<int>(k) * pitch);
            QVERIFY(line.x < pageWidth);
            QVERIFY(line.y < pageHeight);
            // Only a line taller than the whole room is allowed to be cut.
            QVERIFY(line.y + lineHeight <= pageHeight || (k == 0 && top + lineHeight > pageHeight));
            printed.push_back(line.text);
        }
        // A page is left only when its next line would not end on it.
        if (p + 1 < pages.size())
            QVERIFY(page.lines.back().y + pitch + lineHeight > pageHeight);
    }
    if (linesPerPage != QList<int>{0})
        QCOMPARE(printed, lines); // every line once, in order
}

QTEST_GUILESS_MAIN(TestPrintLayout)
#include "tst_printlayout.moc"
