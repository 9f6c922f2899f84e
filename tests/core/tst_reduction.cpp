/*
 * Checks the cost-matrix steps behind branching: finding row and column minima, reducing a matrix,
 * and choosing the zero cell to branch on by its penalty. Tasks are built with `makeTask`, with
 * `inf` marking forbidden cells, and `CostMatrix` is indexed from 1. `ReduceMatrix` subtracts each
 * row's minimum and then each column's, and returns the total subtracted. `ChooseBranchCell`
 * writes a penalty for every zero cell and -1 for every other cell of the task, then returns the
 * largest penalty, taking the first in row-major order on a tie. `ZeroPenalty` and
 * `ChooseBranchCell` must leave the matrix exactly as they found it.
 */
#include "Fixtures.h"
#include "core/Reduction.h"

#include <QtTest>

#include <cstring>

using namespace vetrama;
using namespace vetrama::test;

class TestReduction : public QObject
{
    Q_OBJECT

private slots:
    void isInfinite_data();
    void isInfinite();
    void minimaSkipForbiddenCells();
    void workedReductionAndPenalties();
    void tieGoesToFirstInRowMajorOrder();
    void loneZeroKeepsFinitePenalty();
    void negativeCostsReduceToNonNegative();
    void noZeroCell();
    void zeroPenaltyRestoresCellBitForBit();
};

void TestReduction::isInfinite_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("expected");
    // Values at and just around `InfinityCost` count as infinite, while a negative value and the
    // largest double do not.
    QTest::newRow("infinity cost") << InfinityCost << true;
    QTest::newRow("less a thousand") << InfinityCost - 1000 << true;
    QTest::newRow("less 1e21") << InfinityCost - 1e21 << true;
    QTest::newRow("a little above") << InfinityCost * (1 + 1e-17) << true;
    QTest::newRow("1.69e38") << 1.69e38 << false;
    QTest::newRow("zero") << 0.0 << false;
    QTest::newRow("negative infinity cost") << -InfinityCost << false;
    QTest::newRow("largest double") << 1.7976931348623157e308 << false;
}

void TestReduction::isInfinite()
{
    QFETCH(double, value);
    QFETCH(bool, expected);
    QCOMPARE(IsInfinite(value), expected);
}

void TestReduction::minimaSkipForbiddenCells()
{
    // Row 1: forbidden cells only; row 2: cells above InfinityCost never count.
    ProblemState p = makeTask({{inf, inf, inf}, {3e38, inf, 1e300}, {4, 6, inf}});
    // A row or column with no finite cell has minimum 0, so reducing it leaves it unchanged.
    QCOMPARE(RowMin(p, 1), 0.0);
    QCOMPARE(RowMin(p, 2), 0.0);
    QCOMPARE(RowMin(p, 3), 4.0);
    QCOMPARE(ColMin(p, 1), 4.0);
    QCOMPARE(ColMin(p, 3), 0.0);

    const CostTable before = p.CostMatrix;
    const double sum = ReduceMatrix(p);
    QCOMPARE(sum, 4.0 + 6.0 - 4.0 + 0.0); // rows: 0, 0, 4; columns: 0, 2, 0
    for (int j = 1; j <= 3; ++j) {
        QCOMPARE(p.CostMatrix(1, j), before(1, j)); // a row without a finite cell is left alone
        QCOMPARE(p.CostMatrix(2, j), before(2, j));
    }
}

void TestReduction::workedReductionAndPenalties()
{
    ProblemState p = makeTask({{inf, 5, 3}, {2, inf, 7}, {4, 6, inf}});
    // Row minima 3, 2 and 4 give 9; column 2 is then left with minimum 2, giving 11.
    QCOMPARE(ReduceMatrix(p), 11.0);
    const double expected[3][3] = {{inf, 0, 0}, {0, inf, 5}, {0, 0, inf}};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            QCOMPARE(p.CostMatrix(i, j), expected[i - 1][j - 1]); // the diagonal exactly InfinityCost

    CostTable penalties;
    penalties.fill(-1.0);
    // Each zero's penalty is the smallest other cell in its row plus the smallest other cell in
    // its column: [1,3] gets 0 + 5 and [2,1] gets 5 + 0, so [1,3] wins the tie by coming first.
    const BranchCell cell = ChooseBranchCell(p, penalties);
    QCOMPARE(cell.Row, 1);
    QCOMPARE(cell.Col, 3);
    QCOMPARE(cell.MaxPenalty, 5.0);
    const double expectedPenalties[3][3] = {{-1, 0, 5}, {5, -1, -1}, {0, 0, -1}};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            QCOMPARE(penalties(i, j), expectedPenalties[i - 1][j - 1]);
}

void TestReduction::tieGoesToFirstInRowMajorOrder()
{
    // Already reduced; [1,2] and [2,1] both have penalty 4, [1,2] is met first.
    ProblemState p = makeTask({{inf, 0, 4, 9}, {0, inf, 6, 4}, {3, 5, inf, 0}, {7, 1, 0, inf}});
    CostTable penalties;
    const BranchCell cell = ChooseBranchCell(p, penalties);
    QCOMPARE(penalties(1, 2), 5.0); // row 1 min 4, column 2 min 1
    QCOMPARE(penalties(2, 1), 7.0); // row 2 min 4, column 1 min 3
    QCOMPARE(penalties(3, 4), 7.0); // row 3 min 3, column 4 min 4: a tie, met later
    // The largest penalty, 7, is shared by [2,1] and [3,4], and [2,1] comes first in row-major
    // order.
    QCOMPARE(cell.Row, 2);
    QCOMPARE(cell.Col, 1);

    ProblemState q = makeTask({{inf, 0, 3}, {0, inf, 3}, {3, 3, inf}});
    // The matrix is used unreduced: `ChooseBranchCell` works on whatever zeros it finds.
    q.CostMatrix(3, 1) = 0;
    q.CostMatrix(3, 2) = 0;
    // [1,2]: 3 + 0, [2,1]: 3 + 0, [3,1]: 0 + 0, [3,2]: 0 + 0 -> [1,2] wins the tie.
    const BranchCell tie = ChooseBranchCell(q, penalties);
    QCOMPARE(tie.Row, 1);
    QCOMPARE(tie.Col, 2);
    // Reusing the earlier penalties table is fine here: the tie at 3 makes [2,1] equal the
    // winner's penalty.
    QCOMPARE(penalties(2, 1), tie.MaxPenalty);
}

void TestReduction::loneZeroKeepsFinitePenalty()
{
    // Row 1 holds a single finite cell, the zero at [1,2]: its row counts 0,
    // never infinity; the column adds its own minimum without the cell.
    ProblemState p = makeTask({{inf, 0, inf}, {0, inf, 2}, {1, 6, inf}});
    // Column 2 has 6 besides the zero; once that cell is forbidden, the column counts 0 too.
    QCOMPARE(ZeroPenalty(p, 1, 2), 6.0);
    p.CostMatrix(3, 2) = InfinityCost;
    QCOMPARE(ZeroPenalty(p, 1, 2), 0.0);
}

void TestReduction::negativeCostsReduceToNonNegative()
{
    ProblemState p = makeTask({{inf, -5, 2, 1}, {-3, inf, -1, 4}, {0, 7, inf, -2}, {6, -4, 3, inf}});
    const double sum = ReduceMatrix(p);
    QVERIFY(sum < 0);
    // Row minima -5, -3, -2 and -4, then a column-3 minimum of 2, give -12.
    QCOMPARE(sum, -5.0 - 3.0 - 2.0 - 4.0 + 0.0 + 0.0 + 2.0 + 0.0);
    for (int i = 1; i <= 4; ++i) {
        bool rowZero = false;
        bool colZero = false;
        for (int j = 1; j <= 4; ++j) {
            if (i != j)
                QVERIFY(p.CostMatrix(i, j) >= 0);
            rowZero = rowZero || p.CostMatrix(i, j) == 0;
            colZero = colZero || p.CostMatrix(j, i) == 0;
        }
        QVERIFY(rowZero);
        QVERIFY(colZero);
    }
}

void TestReduction::noZeroCell()
{
    ProblemState p = makeTask({{inf, 1, 2}, {3, inf, 4}, {5, 6, inf}});
    CostTable penalties;
    penalties.fill(7.0);
    const BranchCell cell = ChooseBranchCell(p, penalties);
    // With no zero cell, the result is row 0, column 0 and penalty -1.
    QCOMPARE(cell.Row, 0);
    QCOMPARE(cell.Col, 0);
    QCOMPARE(cell.MaxPenalty, -1.0);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            QCOMPARE(penalties(i, j), -1.0);
    QCOMPARE(penalties(4, 4), 7.0); // outside the task block: untouched
}

void TestReduction::zeroPenaltyRestoresCellBitForBit()
{
    ProblemState p = makeTask({{inf, -0.0, 3}, {0, inf, 5}, {2, 0, inf}});
    const CostTable before = p.CostMatrix;
    (void) ZeroPenalty(p, 1, 2);
    (void) ZeroPenalty(p, 3, 2);
    // Bytes are compared because == cannot tell the -0.0 at [1,2] from 0.0.
    QVERIFY(std::memcmp(&before, &p.CostMatrix, sizeof before) == 0);
    CostTable penalties;
    (void) ChooseBranchCell(p, penalties);
    QVERIFY(std::memcmp(&before, &p.CostMatrix, sizeof before) == 0);
    // The penalty of [1,2] is 3 from its row plus 0 from [3,2].
    QCOMPARE(penalties(1, 2), 3.0); // a negative zero counts as a zero cell
}

QTEST_APPLESS_MAIN(TestReduction)
#include "tst_reduction.moc"
