#include "Fixtures.h"
#include "core/ArithmeticLog.h"
#include "core/Branching.h"

#include <QtTest>

#include <random>

using namespace vetrama;
using namespace vetrama::test;

namespace {

// The inclusion as a textbook does it by hand: strike the row and the
// column, forbid the move back, reduce.
ReductionConstants strikeAndReduce(ProblemState &matrix, int row, int col)
{
    for (int k = 1; k <= matrix.CityCount; ++k) {
        matrix.CostMatrix(row, k) = InfinityCost;
        matrix.CostMatrix(k, col) = InfinityCost;
    }
    matrix.CostMatrix(col, row) = InfinityCost;
    EdgeTable fixed{};
    fixed(row, col) = true;
    return ReduceKeepingConstants(matrix, fixed);
}

} // namespace

class TestBranching : public QObject
{
    Q_OBJECT

private slots:
    void workedStep();
    void constantsMatchReduceMatrix();
    void decision_data();
    void decision();
    void noZeroLeavesNoChildren();
    void forcedZeroIsInfinite();
    void descentExcludingOnTiesEndsWithoutError();
};

void TestBranching::workedStep()
{
    // The four-city task of examples/not-proved.txt, reduced as the log's
    // first table shows it.
    ReducedMatrix reached;
    reached.matrix = makeTask({{inf, 6, 1, 7}, {3, inf, 1, 6}, {8, 6, inf, 6}, {5, 8, 1, inf}});
    reached.constants = ReduceKeepingConstants(reached.matrix, EdgeTable{});
    for (int i = 1; i <= 4; ++i) {
        QCOMPARE(reached.constants.rows[std::size_t(i)], std::optional<double>(i == 3 ? 6 : 1));
        QCOMPARE(reached.constants.cols[std::size_t(i)], std::optional<double>(i == 1 ? 2 : 0));
    }
    QCOMPARE(reached.constants.sum, 11.0);

    const BranchStep step = TakeBranchStep(reached, strikeAndReduce);
    QCOMPARE(step.bound, 11.0);
    // Each zero: the row's smallest other cell + the column's.
    const std::vector<std::array<double, 5>> zeros{{1, 3, 5, 0, 5}, {2, 1, 0, 0, 0}, {2, 3, 0, 0, 0},
                                                   {3, 1, 0, 0, 0}, {3, 2, 0, 5, 5}, {3, 4, 0, 5, 5},
                                                   {4, 3, 2, 0, 2}};
    QCOMPARE(step.zeros.size(), zeros.size());
    for (std::size_t k = 0; k < zeros.size(); ++k) {
        const ZeroEstimate &z = step.zeros[k];
        QCOMPARE((std::array<double, 5>{double(z.row), double(z.col), z.rowMin, z.colMin, z.penalty}),
                 zeros[k]);
        QCOMPARE(step.penalties(z.row, z.col), z.penalty);
    }
    QCOMPARE(step.penalties(1, 2), -1.0);
    QCOMPARE(step.cell.Row, 1); // the first of the three fives, row by row
    QCOMPARE(step.cell.Col, 3);
    QCOMPARE(step.cell.MaxPenalty, 5.0);

    // Including (1;3) strikes row 1 and column 3 and forbids (3;1); row 4
    // then gives 2 and nothing else does.
    QCOMPARE(step.closing, (std::vector<std::pair<int, int>>{{3, 1}}));
    QCOMPARE(step.includeConstants.rows[1], std::nullopt);
    QCOMPARE(step.includeConstants.cols[3], std::nullopt);
    QCOMPARE(step.includeConstants.rows[4], std::optional<double>(2));
    QCOMPARE(step.includeConstants.sum, 2.0);
    QCOMPARE(step.excludeBound, 16.0);
    QCOMPARE(step.includeBound, 13.0);
    QVERIFY(step.include);
}

void TestBranching::constantsMatchReduceMatrix()
{
    // Random matrices, small costs (many ties), huge ones (inexact
    // arithmetic), forbidden cells and struck rows: the sum and the matrix
    // are ReduceMatrix's to the bit, and every finite cell is its cost less
    // its row's and its column's constants.
    std::mt19937_64 random(7);
    for (int round = 0; round < 2000; ++round) {
        ProblemState p;
        p.CityCount = std::uint8_t(3 + random() % 3);
        const int n = p.CityCount;
        const double scale = round % 3 == 0 ? 1e19 : 1.0;
        const int r = 1 + int(random() % std::uint64_t(n));
        const int c = 1 + int(random() % std::uint64_t(n));
        const bool strike = random() % 2 == 0;
        EdgeTable fixed{};
        fixed(r, c) = strike;
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) {
                const bool forbidden = i == j || random() % 5 == 0 || (strike && (i == r || j == c));
                p.CostMatrix(i, j) = forbidden ? InfinityCost : double(random() % 9) * scale;
            }
        ProblemState reference = p;
        const double expected = ReduceMatrix(reference);
        const ProblemState before = p;
        const ReductionConstants constants = ReduceKeepingConstants(p, fixed);
        QCOMPARE(constants.sum, expected);
        QVERIFY(p.CostMatrix == reference.CostMatrix);
        for (int i = 1; i <= n; ++i) {
            QCOMPARE(constants.rows[std::size_t(i)].has_value(), !(strike && i == r));
            QCOMPARE(constants.cols[std::size_t(i)].has_value(), !(strike && i == c));
        }
        if (scale != 1.0)
            continue;
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                if (!IsInfinite(before.CostMatrix(i, j)))
                    QCOMPARE(p.CostMatrix(i, j), before.CostMatrix(i, j)
                                                     - constants.rows[std::size_t(i)].value_or(0)
                                                     - constants.cols[std::size_t(j)].value_or(0));
    }
}

void TestBranching::decision_data()
{
    QTest::addColumn<double>("includeReduction");
    QTest::addColumn<bool>("closesTour");
    QTest::addColumn<std::optional<double>>("floor");
    QTest::addColumn<bool>("include");
    QTest::addColumn<double>("excludeBound");
    QTest::addColumn<double>("includeBound");

    // The matrix below has bound 10 and its cell (1;2) the penalty 4.
    const std::optional<double> none;
    QTest::newRow("include cheaper") << 1.0 << false << none << true << 14.0 << 11.0;
    QTest::newRow("tie includes") << 4.0 << false << none << true << 14.0 << 14.0;
    QTest::newRow("exclude cheaper") << 5.0 << false << none << false << 14.0 << 15.0;
    QTest::newRow("last edge includes") << 5.0 << true << none << true << 14.0 << 15.0;
    QTest::newRow("floor raises both") << 1.0 << false << std::optional<double>(20) << true << 20.0 << 20.0;
    QTest::newRow("floor below") << 5.0 << false << std::optional<double>(12) << false << 14.0 << 15.0;
}

void TestBranching::decision()
{
    QFETCH(double, includeReduction);
    QFETCH(bool, closesTour);
    QFETCH(std::optional<double>, floor);
    QFETCH(bool, include);
    QFETCH(double, excludeBound);
    QFETCH(double, includeBound);

    ReducedMatrix reached;
    reached.matrix = makeTask({{inf, 0, 4}, {0, inf, 1}, {1, 0, inf}});
    reached.base = 7;
    reached.constants.sum = 3;
    const auto child = [&](ProblemState &, int, int) {
        ReductionConstants c;
        c.sum = includeReduction;
        return c;
    };
    const BranchStep step = TakeBranchStep(reached, child, floor, closesTour);
    QCOMPARE(step.cell.Row, 1);
    QCOMPARE(step.cell.Col, 2);
    QCOMPARE(step.cell.MaxPenalty, 4.0);
    QCOMPARE(step.excludeSum, 14.0);
    QCOMPARE(step.includeSum, 10.0 + includeReduction);
    QCOMPARE(step.excludeBound, excludeBound);
    QCOMPARE(step.includeBound, includeBound);
    QCOMPARE(step.include, include);
}

void TestBranching::noZeroLeavesNoChildren()
{
    ReducedMatrix reached;
    reached.matrix = makeTask({{inf, inf, inf}, {inf, inf, inf}, {inf, inf, inf}});
    int calls = 0;
    const BranchStep step = TakeBranchStep(reached, [&](ProblemState &, int, int) {
        ++calls;
        return ReductionConstants{};
    });
    QCOMPARE(step.cell.Row, 0);
    QVERIFY(step.zeros.empty());
    QCOMPARE(calls, 0);
    QCOMPARE(step.penalties(2, 2), -1.0);
}

void TestBranching::forcedZeroIsInfinite()
{
    // (3;1) is the only admissible cell of row 3, (1;2) the only one of
    // column 2: by the program's rule they count 0 there, by Little's
    // infinity, and the first of them is branched on.
    ReducedMatrix reached;
    reached.matrix = makeTask({{inf, 0, 0}, {0, inf, 3}, {0, inf, inf}});
    reached.base = 24;
    const BranchStep zero = TakeBranchStep(reached, strikeAndReduce);
    QCOMPARE(zero.cell.Row, 1);
    QCOMPARE(zero.cell.Col, 3);
    QCOMPARE(zero.cell.MaxPenalty, 3.0);
    QCOMPARE(zero.zeros.back().penalty, 0.0);

    BranchRules book;
    book.forcedZero = ForcedZero::Infinite;
    const BranchStep little = TakeBranchStep(reached, strikeAndReduce, std::nullopt, false, book);
    QCOMPARE(little.cell.Row, 1);
    QCOMPARE(little.cell.Col, 2);
    QCOMPARE(little.cell.MaxPenalty, InfinityCost);
    QCOMPARE(little.zeros[0].colMin, InfinityCost);
    QCOMPARE(little.zeros[0].rowMin, 0.0);
    const ZeroEstimate &alone = little.zeros.back(); // (3;1): its row holds nothing else
    QCOMPARE(alone.rowMin, InfinityCost);
    QCOMPARE(alone.penalty, InfinityCost);
    QVERIFY(IsInfinite(little.excludeBound));
    QVERIFY(little.include);
    QCOMPARE(ArithmeticNumber(little.excludeBound, NumberFormat{}), std::string("∞"));
}

void TestBranching::descentExcludingOnTiesEndsWithoutError()
{
    // Every zero of this task has the penalty 0 and every inclusion adds 0,
    // so a descent that excludes on ties excludes all six moves, one table
    // each, and shows a seventh without a zero: no tour, and no error.
    ProblemState problem = makeTask({{inf, 8, 1}, {5, inf, 5}, {2, 9, inf}});
    SolverState solver;
    Recorder recorder;
    ClearSolverState(solver);
    BranchRules rules;
    rules.tie = TieRule::Exclude;
    const SolveOutcome outcome = SolveTask(problem, solver, "1", recorder.reporters(), rules);
    QVERIFY(!outcome.error);
    QVERIFY(outcome.noTour);
    QCOMPARE(outcome.steps, 7);
    QCOMPARE(recorder.steps.back().row, 0);
}

QTEST_APPLESS_MAIN(TestBranching)
#include "tst_branching.moc"
