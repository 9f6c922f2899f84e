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

bool isBlank(const std::string &line)
{
    return line.find_first_not_of(' ') == std::string::npos;
}

// A page's geometry as LayOutPages is given it, and what follows from it.
struct Sheet
{
    int printOffset = 100;
    int fontHeight = -12;
    int pageWidth = 0;
    int pageHeight = 0;
    int lineHeight = 0;

    [[nodiscard]] int scale() const { return std::max(1, pageWidth / 600); }
    [[nodiscard]] int x() const { return scale() * printOffset; }
    [[nodiscard]] int top() const { return scale() * 50; }
    [[nodiscard]] int pitch() const { return scale() * (std::abs(fontHeight) + 1); }
    // Later pages: the heading, a blank line, then the log.
    [[nodiscard]] bool headed() const { return top() + 2 * pitch() + lineHeight <= pageHeight; }
    [[nodiscard]] int bodyTop() const { return headed() ? top() + 2 * pitch() : top(); }
    // How many lines a column of a later page holds.
    [[nodiscard]] int columnLines() const { return (pageHeight - bodyTop() - lineHeight) / pitch() + 1; }
};

struct Placed
{
    std::size_t page = 0;
    PrintedLine line;
    std::size_t logLine = 0;
};

// The lines of every page in order, each with the log line it prints: every
// line that is not blank comes once, in order; blank lines may be left out.
std::vector<Placed> matchToLog(const std::vector<std::string> &log, const std::vector<PrintedPage> &pages)
{
    std::vector<Placed> placed;
    std::size_t next = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        for (const PrintedLine &line : pages[p].lines) {
            if (pages[p].searchTree)
                continue;
            while (next < log.size() && log[next] != line.text) {
                if (!isBlank(log[next]))
                    qFatal("missing or out of order: %s", log[next].c_str());
                ++next;
            }
            if (next == log.size())
                qFatal("not in the log: %s", line.text.c_str());
            placed.push_back({p, line, next++});
        }
    }
    for (; next < log.size(); ++next)
        if (!isBlank(log[next]))
            qFatal("missing: %s", log[next].c_str());
    return placed;
}

// Where the log leaves a column for the next: a paragraph (a run of lines
// that are not blank) is broken only when it is longer than a column holds,
// a blank line never heads a later column, and a column is left only when
// what comes next would not end in it.
void checkBreaks(const std::vector<std::string> &log, const std::vector<Placed> &placed, const Sheet &sheet)
{
    const auto paragraphEnd = [&](std::size_t i) {
        while (i < log.size() && !isBlank(log[i]))
            ++i;
        return i;
    };
    const auto paragraphStart = [&](std::size_t i) {
        while (i > 0 && !isBlank(log[i - 1]))
            --i;
        return i;
    };
    for (std::size_t k = 0; k + 1 < placed.size(); ++k) {
        const Placed &here = placed[k];
        const Placed &then = placed[k + 1];
        if (here.page == then.page && here.line.x == then.line.x) {
            QCOMPARE(then.line.y, here.line.y + sheet.pitch());
            QCOMPARE(then.logLine, here.logLine + 1);
            continue;
        }
        const QByteArray where = QStringLiteral("page %1: %2")
                                     .arg(then.page + 1)
                                     .arg(QString::fromStdString(then.line.text))
                                     .toUtf8();
        QVERIFY2(!isBlank(then.line.text), where);
        QCOMPARE(then.line.y, sheet.bodyTop());
        const int room = sheet.pageHeight - sheet.lineHeight;
        if (then.logLine > here.logLine + 1) {
            // A blank line that did not fit was left out.
            QVERIFY2(here.line.y + sheet.pitch() > room, where);
        } else if (!isBlank(here.line.text)) {
            // Broken inside a paragraph too long for any column.
            const std::size_t start = paragraphStart(then.logLine);
            QVERIFY2(static_cast<int>(paragraphEnd(start) - start) > sheet.columnLines(), where);
            QVERIFY2(here.line.y + sheet.pitch() > room, where);
        } else {
            // A paragraph moved on whole.
            const auto lines = static_cast<int>(paragraphEnd(then.logLine) - then.logLine);
            QVERIFY2(here.line.y + lines * sheet.pitch() > room, where);
        }
    }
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
    void columns_data();
    void columns();
    void searchTreePage_data();
    void searchTreePage();
    void deepTreeFitsThePage_data();
    void deepTreeFitsThePage();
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
    // Later pages start their log at 608, below the heading: 35 lines.
    QTest::newRow("fits") << numberedLines(37) << 100 << -12 << 4800 << 4248 << 104 << QList<int>{37};
    QTest::newRow("one line too long")
        << numberedLines(38) << 100 << -12 << 4800 << 4248 << 104 << QList<int>{37, 1};
    QTest::newRow("several pages") << numberedLines(100) << 100 << -12 << 4800 << 4248 << 104
                                   << QList<int>{37, 35, 28};
    QTest::newRow("text reaching past the pitch moves on")
        << numberedLines(37) << 100 << -12 << 4800 << 4248 << 109 << QList<int>{36, 1};
    QTest::newRow("empty log") << numberedLines(0) << 100 << -12 << 4800 << 4248 << 104 << QList<int>{0};
    // A4 less 10-point margins at 1200 dpi: scale 15, pitch 195 from y 750,
    // a line 204 high; room for 66 lines on the first page, 64 on a later
    // one. The first page ends before a step table that would not end on
    // it, and the blank line that would head the next page is left out.
    QTest::newRow("continuation log on A4")
        << continuedLog() << 100 << -12 << 9583 << 13700 << 204 << QList<int>{63, 64, 29};
    // Scale 1: a line 2300 high never fits below y 50 on a page 1000 high;
    // the later pages have no room for a heading either.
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
        = LayOutPages(lines, printOffset, fontHeight, 0x00FF00, pageWidth, pageHeight, nodes, lineHeight,
                      {"Задание № 3", 0, false});

    QList<int> counts;
    for (const PrintedPage &page : pages)
        counts << static_cast<int>(page.lines.size());
    QCOMPARE(counts, linesPerPage);

    const Sheet sheet{printOffset, fontHeight, pageWidth, pageHeight, lineHeight};
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const PrintedPage &page = pages[p];
        QCOMPARE(page.pageWidth, pageWidth);
        QCOMPARE(page.pageHeight, pageHeight);
        QCOMPARE(page.paper.PaperScale, sheet.scale());
        QCOMPARE(page.paper.fontColour, Colour{0x00FF00});
        QCOMPARE(page.fontHeight, fontHeight * sheet.scale());
        QVERIFY(!page.searchTree);
        // The tree only beside the first page's lines, which start at the
        // top line as they always did; a heading on every other page.
        QCOMPARE(page.nodes.size(), p == 0 ? nodes.size() : std::size_t{0});
        if (p == 0 || !sheet.headed())
            QVERIFY(!page.heading);
        else
            QCOMPARE(page.heading, (PrintedHeading{sheet.x(), sheet.top(), " Задание № 3 (продолжение)",
                                                   "стр. " + std::to_string(p + 1)}));
        const int firstY = p == 0 ? sheet.top() : sheet.bodyTop();
        for (std::size_t k = 0; k < page.lines.size(); ++k) {
            const PrintedLine &line = page.lines[k];
            // One column: no line width was given.
            QCOMPARE(line.x, sheet.x());
            QCOMPARE(line.y, firstY + static_cast<int>(k) * sheet.pitch());
            QVERIFY(line.x < pageWidth);
            QVERIFY(line.y < pageHeight);
            // Only a line taller than the whole room is allowed to be cut.
            QVERIFY(line.y + lineHeight <= pageHeight || k == 0);
        }
    }
    if (linesPerPage != QList<int>{0})
        checkBreaks(lines, matchToLog(lines, pages), sheet);
}

void TestPrintLayout::columns_data()
{
    QTest::addColumn<int>("pageWidth");
    QTest::addColumn<int>("pageHeight");
    QTest::addColumn<int>("lineWidth");
    QTest::addColumn<int>("secondColumn"); // 0: none

    // Portrait A4: scale 15, x 1500, pitch 195; the room right of x is
    // 8083, so a column is 4041 wide and holds a line of 3846 and the pitch.
    QTest::newRow("portrait, two fit") << 9583 << 13700 << 3846 << 1500 + 4041;
    QTest::newRow("portrait, one pixel too wide") << 9583 << 13700 << 3847 << 0;
    QTest::newRow("width not known") << 9583 << 13700 << 0 << 0;
    // Landscape A4: scale 22, x 2200, pitch 286.
    QTest::newRow("landscape") << 13700 << 9583 << 4752 << 2200 + 5750;
}

// The log of the pages after the first uses the page's width: two columns
// where two of the widest lines fit; the first page stays as it was.
void TestPrintLayout::columns()
{
    QFETCH(int, pageWidth);
    QFETCH(int, pageHeight);
    QFETCH(int, lineWidth);
    QFETCH(int, secondColumn);

    const std::vector<std::string> log = continuedLog();
    // Each line as tall as the pitch.
    Sheet fixed{100, -12, pageWidth, pageHeight, 0};
    fixed.lineHeight = fixed.pitch();
    const std::vector<PrintedPage> pages = LayOutPages(log, 100, -12, 0, pageWidth, pageHeight, {},
                                                       fixed.lineHeight, {"Задание № 1", lineWidth, false});
    QVERIFY(pages.size() > 1);

    QSet<int> firstPageColumns;
    QSet<int> laterColumns;
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (const PrintedLine &line : pages[p].lines)
            (p == 0 ? firstPageColumns : laterColumns).insert(line.x);
    QCOMPARE(firstPageColumns, QSet<int>{fixed.x()});
    QSet<int> columnsWanted{fixed.x()};
    if (secondColumn)
        columnsWanted.insert(secondColumn);
    QCOMPARE(laterColumns, columnsWanted);
    QCOMPARE(pages[0].lines.front().y, fixed.top());

    // Every page but the last is full: in two columns, its second column
    // takes what the first could not hold.
    const std::vector<Placed> placed = matchToLog(log, pages);
    for (std::size_t k = 0; k + 1 < placed.size(); ++k) {
        const Placed &here = placed[k];
        const Placed &then = placed[k + 1];
        if (then.page == here.page && then.line.x != here.line.x)
            QCOMPARE(then.line.x, secondColumn);
        if (then.page != here.page && here.page > 0 && secondColumn)
            QCOMPARE(here.line.x, secondColumn);
    }
    checkBreaks(log, placed, fixed);
}

void TestPrintLayout::deepTreeFitsThePage_data()
{
    QTest::addColumn<int>("cities");
    QTest::addColumn<int>("pageWidth");
    QTest::addColumn<int>("pageHeight");
    QTest::addColumn<int>("treeScale");
    // A4 at 600 dots per inch: scale 8. Five cities keep it on both
    // orientations, even where their picture's frame (470) would not fit.
    QTest::newRow("5 cities, portrait") << 5 << 4960 << 7016 << 8;
    QTest::newRow("5 cities, landscape") << 5 << 7016 << 4960 << 11;
    QTest::newRow("9 cities, portrait") << 9 << 4960 << 7016 << 8;
    // 970 x 8 runs off 7016: 7 is the largest that fits.
    QTest::newRow("10 cities, portrait") << 10 << 4960 << 7016 << 7;
    // 570 x 11 runs off 4960.
    QTest::newRow("6 cities, landscape") << 6 << 7016 << 4960 << 8;
    QTest::newRow("10 cities, landscape") << 10 << 7016 << 4960 << 5;
    QTest::newRow("10 cities, a page too low for scale 1") << 10 << 700 << 500 << 1;
}

// The small tree of a task of more than five cities has more levels; where
// they would run off the page the tree is drawn smaller, and only the tree:
// the log keeps its scale.
void TestPrintLayout::deepTreeFitsThePage()
{
    QFETCH(int, cities);
    QFETCH(int, pageWidth);
    QFETCH(int, pageHeight);
    QFETCH(int, treeScale);

    std::vector<TTreeNodeRec> nodes(std::size_t(2 * cities - 3));
    for (std::size_t k = 1; k < nodes.size(); ++k)
        nodes[k].Level = std::uint8_t((k + 1) / 2);
    const PrintedPage page = LayOutPage(numberedLines(3), 100, -12, 0, pageWidth, pageHeight, nodes);
    const int scale = std::max(1, pageWidth / 600);
    QCOMPARE(page.paper.PaperScale, scale);
    QCOMPARE(page.fontHeight, -12 * scale);
    QCOMPARE(page.treePaper.PaperScale, treeScale);
    QCOMPARE(page.treePaper.offset, page.paper.offset);
    QCOMPARE(page.nodes.size(), nodes.size());
    // The deepest node's circle ends inside the page where any scale can
    // keep it there.
    if (treeScale > 1)
        QVERIFY(treeScale * (100 * (cities - 2) + 100) <= pageHeight);
}

void TestPrintLayout::searchTreePage_data()
{
    QTest::addColumn<std::vector<std::string>>("lines");
    QTest::addColumn<int>("pages"); // with the search tree's

    QTest::newRow("log on one page") << numberedLines(10) << 2;
    QTest::newRow("log on three pages") << continuedLog() << 4;
}

// The whole search tree has a page of its own after the log, headed as the
// others are, its caption where a column's first line goes and the page's
// whole width below it.
void TestPrintLayout::searchTreePage()
{
    QFETCH(std::vector<std::string>, lines);
    QFETCH(int, pages);

    const Sheet sheet{100, -12, 9583, 13700, 204};
    const LaterPages later{"Задание № 12", 0, true};
    const std::vector<PrintedPage> laid
        = LayOutPages(lines, 100, -12, 0, sheet.pageWidth, sheet.pageHeight, {}, sheet.lineHeight, later);
    QCOMPARE(static_cast<int>(laid.size()), pages);
    for (std::size_t p = 0; p + 1 < laid.size(); ++p)
        QVERIFY(!laid[p].searchTree);

    const PrintedPage &tree = laid.back();
    QCOMPARE(tree.heading, (PrintedHeading{sheet.x(), sheet.top(), " Задание № 12 (продолжение)",
                                           "стр. " + std::to_string(pages)}));
    QCOMPARE(tree.lines, (std::vector<PrintedLine>{{sheet.x(), sheet.bodyTop(), SearchTreeCaption}}));
    const int areaTop = sheet.bodyTop() + 2 * sheet.pitch();
    QCOMPARE(tree.searchTree, (PrintedArea{0, areaTop, sheet.pageWidth, sheet.pageHeight - areaTop}));
    QVERIFY(tree.nodes.empty());

    // Without the search, the same log on one page fewer.
    const std::vector<PrintedPage> logOnly
        = LayOutPages(lines, 100, -12, 0, sheet.pageWidth, sheet.pageHeight, {}, sheet.lineHeight,
                      {"Задание № 12", 0, false});
    QCOMPARE(static_cast<int>(logOnly.size()), pages - 1);
    for (std::size_t p = 0; p < logOnly.size(); ++p)
        QCOMPARE(laid[p].lines, logOnly[p].lines);
}

QTEST_GUILESS_MAIN(TestPrintLayout)
#include "tst_printlayout.moc"
