#include "core/NumberText.h"
#include "core/Search.h"
#include "core/SearchLayout.h"

#include <QtTest>

#include <cmath>
#include <random>

using namespace vetrama;

namespace {

std::vector<SearchNode> treeOf(const QList<int> &parents)
{
    std::vector<SearchNode> tree;
    for (int id = 0; id < parents.size(); ++id) {
        SearchNode n;
        n.id = id;
        if (parents[id] >= 0)
            n.parent = parents[id];
        n.included = id % 2 == 0; // children come in pairs, the exclusion first
        tree.push_back(n);
    }
    return tree;
}

// A descent of steps pairs: each step hangs a pair under the node followed,
// which is the inclusion when the bit of pattern for that step is set.
QList<int> descent(int steps, unsigned pattern)
{
    QList<int> parents{-1};
    int current = 0;
    for (int s = 0; s < steps; ++s) {
        const int first = int(parents.size());
        parents << current << current;
        current = (pattern >> (s % 32)) & 1u ? first + 1 : first;
    }
    return parents;
}

QList<int> completeBinary(int depth)
{
    QList<int> parents{-1};
    for (int id = 0; parents.size() < (1 << (depth + 1)) - 1; ++id)
        parents << id << id;
    return parents;
}

// The left child carries a long chain leaning right, the right child one
// leaning left: only the deep rows keep the two subtrees apart.
QList<int> leaningInwards(int length)
{
    QList<int> parents{-1, 0, 0};
    int left = 1;
    int right = 2;
    for (int k = 0; k < length; ++k) {
        const int first = int(parents.size());
        parents << left << left << right << right;
        left = first + 1;  // the inclusion: the right-hand child
        right = first + 2; // the exclusion: the left-hand child
    }
    return parents;
}

// Empty when the layout keeps its promises.
QString layoutFault(const std::vector<SearchNode> &tree, const SearchTreeLayout &layout,
                    const SearchTreeMetrics &metrics)
{
    const std::size_t n = tree.size();
    if (layout.boxes.size() != n || layout.circles.size() != n)
        return QStringLiteral("a box per node");
    for (std::size_t a = 0; a < n; ++a) {
        const TreeBox &box = layout.boxes[a];
        if (box.x < metrics.margin - 1e-9 || box.y < metrics.margin - 1e-9
            || box.x + box.width > layout.width - metrics.margin + 1e-9
            || box.y + box.height > layout.height - metrics.margin + 1e-9)
            return QStringLiteral("node %1 outside the picture").arg(a);
        for (std::size_t b = a + 1; b < n; ++b)
            if (box.overlaps(layout.boxes[b]))
                return QStringLiteral("nodes %1 and %2 overlap").arg(a).arg(b);
    }
    std::vector<std::vector<std::size_t>> children(n);
    for (std::size_t id = 0; id < n; ++id)
        if (tree[id].parent)
            children[static_cast<std::size_t>(*tree[id].parent)].push_back(id);
    auto centre = [&](std::size_t id) { return layout.circles[id].x + layout.circles[id].width / 2; };
    for (std::size_t id = 0; id < n; ++id) {
        const auto &kids = children[id];
        if (kids.empty())
            continue;
        for (std::size_t k = 0; k < kids.size(); ++k) {
            if (layout.circles[kids[k]].y < layout.circles[id].y + metrics.circle + metrics.rowGap - 1e-9)
                return QStringLiteral("node %1 not a row below its parent").arg(kids[k]);
            if (k > 0 && centre(kids[k]) <= centre(kids[k - 1]))
                return QStringLiteral("children of %1 out of order").arg(id);
        }
        if (std::abs(centre(id) - (centre(kids.front()) + centre(kids.back())) / 2) > 1e-9)
            return QStringLiteral("node %1 not centred over its children").arg(id);
    }
    return {};
}

} // namespace

class TestSearchLayout : public QObject
{
    Q_OBJECT

private slots:
    void shapes_data();
    void shapes();
    void everyScannedTask();
};

void TestSearchLayout::shapes_data()
{
    QTest::addColumn<QList<int>>("parents");
    QTest::addColumn<double>("textWidth");
    QTest::addColumn<double>("expectedWidth"); // 0: not pinned

    // One circle and its text: 20 + 50 + 5 + 30 + 20.
    QTest::newRow("root alone") << QList<int>{-1} << 30.0 << 125.0;
    // Two boxes of 85 with a gap of 16 between them, in margins of 20.
    QTest::newRow("one step") << QList<int>{-1, 0, 0} << 30.0 << 226.0;
    QTest::newRow("descent along inclusions") << descent(20, ~0u) << 30.0 << 0.0;
    QTest::newRow("descent along exclusions") << descent(20, 0u) << 30.0 << 0.0;
    QTest::newRow("zigzag descent") << descent(19, 0x55555555u) << 30.0 << 0.0;
    QTest::newRow("zigzag, wide texts") << descent(19, 0xAAAAAAAAu) << 140.0 << 0.0;
    QTest::newRow("complete binary, depth 5") << completeBinary(5) << 30.0 << 0.0;
    QTest::newRow("complete binary, no texts") << completeBinary(4) << 0.0 << 0.0;
    QTest::newRow("subtrees leaning inwards") << leaningInwards(8) << 30.0 << 0.0;
    QTest::newRow("subtrees leaning inwards, wide texts") << leaningInwards(8) << 140.0 << 0.0;
}

void TestSearchLayout::shapes()
{
    QFETCH(QList<int>, parents);
    QFETCH(double, textWidth);
    QFETCH(double, expectedWidth);

    const auto tree = treeOf(parents);
    const SearchTreeMetrics metrics;
    const auto layout = LayoutSearchTree(tree, std::vector<double>(tree.size(), textWidth), metrics);
    const QString fault = layoutFault(tree, layout, metrics);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    if (expectedWidth > 0)
        QCOMPARE(layout.width, expectedWidth);
    int depth = 0;
    for (const auto &node : tree) {
        int d = 0;
        for (auto p = node.parent; p; p = tree[static_cast<std::size_t>(*p)].parent)
            ++d;
        depth = std::max(depth, d);
    }
    QCOMPARE(layout.height, 2 * metrics.margin + (depth + 1) * metrics.circle + depth * metrics.rowGap);
}

// Whole searches of random 3- to 5-city tasks, laid out with text widths
// that follow their bounds' texts.
void TestSearchLayout::everyScannedTask()
{
    std::mt19937 rng(1217);
    std::uniform_int_distribution<int> cities(3, 5);
    std::uniform_int_distribution<int> cost(1, 100);
    std::uniform_int_distribution<int> percent(0, 99);
    NumberLabels labels;
    std::size_t largest = 0;
    for (int run = 0; run < 3000; ++run) {
        ProblemState task;
        task.CityCount = static_cast<std::uint8_t>(cities(rng));
        const int forbidden = run % 3 == 0 ? 30 : 0;
        for (int i = 1; i <= task.CityCount; ++i)
            for (int j = 1; j <= task.CityCount; ++j)
                task.CostMatrix(i, j) = i == j || percent(rng) < forbidden ? InfinityCost : cost(rng) / 4.0;
        task.SavedCostMatrix = task.CostMatrix;
        const SearchOutcome outcome = SearchTask(task, labels);
        QVERIFY(!outcome.error);
        std::vector<double> widths;
        for (const auto &node : outcome.tree)
            widths.push_back(7.0 * double(FormatNumber(node.bound).size()));
        const SearchTreeMetrics metrics;
        const auto layout = LayoutSearchTree(outcome.tree, widths, metrics);
        const QString fault = layoutFault(outcome.tree, layout, metrics);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("run %1: %2").arg(run).arg(fault)));
        largest = std::max(largest, outcome.tree.size());
    }
    QVERIFY(largest >= 15);
}

QTEST_APPLESS_MAIN(TestSearchLayout)
#include "tst_searchlayout.moc"
