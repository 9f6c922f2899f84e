/*
 * Checks that AcceptTask either takes a whole 3-city task from cell texts into ProblemState or
 * refuses it, and that a refusal names the first bad cell in the chosen cell order and leaves the
 * state untouched. refusedCells runs the table built by refusedCells_data, with nine texts per
 * row. acceptedTask checks the parsed values and the refusal message under a comma separator.
 * hugeCostsCannotRunForever puts costs beyond the accepted range straight into the state and
 * requires SolveTask to stop with the step-limit message.
 */
#include "core/NullReporters.h"
#include "core/Solver.h"
#include "core/TaskInput.h"

#include <QtTest>

#include <array>
#include <string>

using namespace vetrama;

namespace {

using Texts = std::array<std::array<const char *, 3>, 3>;

// The array is captured by value, so the callback stays valid after the caller's array is gone.
// AcceptTask passes 1-based indices, so cell (1,2) reads texts[0][1].
CellText cellsOf(const Texts &texts)
{
    return [texts](int r, int c) {
        return std::string(texts[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)]);
    };
}

} // namespace

class TestTaskInput : public QObject
{
    Q_OBJECT

private slots:
    void refusedCells_data();
    void refusedCells();
    void acceptedTask();
    void hugeCostsCannotRunForever();
};

void TestTaskInput::refusedCells_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("ellipsis");
    QTest::addColumn<QString>("texts"); // nine cells, row by row, '|' between them
    // Zero in row, col and kind all mean the task is accepted.
    QTest::addColumn<int>("row");       // 0 when the task is accepted
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("kind");

    const int columns = int(CellOrder::ByColumns);
    const int rows = int(CellOrder::ByRows);
    const int nan = int(CellErrorKind::NotANumber);
    const int range = int(CellErrorKind::OutOfRange);
    const int overflow = int(CellErrorKind::Overflow);
    // Here (1,2)='a' and (2,1)='b' are both bad. Reading by columns meets (2,1) first; the next
    // row reads by rows and meets (1,2) first.
    QTest::newRow("grid reports column 1 first") << columns << false << "x|a|1|b|x|1|1|1|x" << 2 << 1 << nan;
    QTest::newRow("text reports row 1 first") << rows << false << "x|a|1|b|x|1|1|1|x" << 1 << 2 << nan;
    // With the ellipsis flag off, "..." is not a number and (1,2) is refused. The next row accepts
    // the same texts once the flag is set.
    QTest::newRow("ellipsis is a number only in text")
        << columns << false << "x|...|1|1|x|1|1|1|x" << 1 << 2 << nan;
    QTest::newRow("ellipsis forbids in text") << rows << true << "x|...|1|1|x|1|1|1|x" << 0 << 0 << 0;
    // The diagonal holds "junk" and the task is still accepted, so diagonal texts are never
    // parsed.
    QTest::newRow("diagonal is never read")
        << columns << false << "junk|1|1|1|junk|1|1|1|junk" << 0 << 0 << 0;
    // Both +1E20 and -1E20 pass, so the bound includes its own value on either sign.
    QTest::newRow("1E20 is the limit") << columns << false << "x|1E20|-1E20|1|x|1|1|1|x" << 0 << 0 << 0;
    // Index 3 of the nine texts is row 2, column 1, since the index is (r-1)*3 + c-1.
    QTest::newRow("1E22") << columns << false << "x|1|1|1E22|x|1|1|1|x" << 2 << 1 << range;
    QTest::newRow("-1E21") << columns << false << "x|1|1|1|x|1|1|-1E21|x" << 3 << 2 << range;
    // 1.6E38 is above 1E20 but below 1.7E38, where forbidden moves start. It is therefore out of
    // range rather than forbidden.
    QTest::newRow("just below a forbidden move")
        << columns << false << "x|1|1|1|x|1.6E38|1|1|x" << 2 << 3 << range;
    // 1.7E38 and anything larger, such as 1E300, is a forbidden move and is accepted.
    QTest::newRow("forbidden moves stay") << columns << false << "x|1.7E38|1E300|1|x|1|1|1|x" << 0 << 0 << 0;
    // 1E999 does not fit in a double, so it is reported as Overflow rather than OutOfRange, at
    // (3,1).
    QTest::newRow("beyond a double") << columns << false << "x|1|1|1|x|1|1E999|1|x" << 3 << 1 << overflow;
}

void TestTaskInput::refusedCells()
{
    QFETCH(int, order);
    QFETCH(bool, ellipsis);
    QFETCH(QString, texts);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(int, kind);

    const QStringList cells = texts.split('|');
    // Maps a 1-based (r,c) onto the flat list row by row, so (3,2) reads cells[7].
    const CellText cell = [&cells](int r, int c) { return cells[(r - 1) * 3 + c - 1].toStdString(); };
    // The state starts with 4 cities and marked cells in both matrices, so a refusal can be shown
    // to have changed nothing.
    ProblemState problem;
    problem.CityCount = 4;
    problem.CostMatrix(1, 2) = 77;
    problem.SavedCostMatrix(1, 2) = 66;
    const ProblemState before = problem;

    const auto accepted
        = AcceptTask(problem, 3, cell, CellTextRules{NumberFormat{"."}, CellOrder(order), ellipsis});
    const CellError *error = accepted.failure();
    if (row == 0) {
        QVERIFY2(!error, error ? error->message.c_str() : "");
        // On acceptance the count becomes 3, each diagonal cell becomes InfinityCost, and
        // SavedCostMatrix matches CostMatrix across the 3x3 block.
        QCOMPARE(int(problem.CityCount), 3);
        for (int r = 1; r <= 3; ++r) {
            QCOMPARE(problem.CostMatrix(r, r), InfinityCost);
            for (int c = 1; c <= 3; ++c)
                QCOMPARE(problem.SavedCostMatrix(r, c), problem.CostMatrix(r, c));
        }
        return;
    }
    QVERIFY(error);
    QCOMPARE(error->row, row);
    QCOMPARE(error->col, col);
    QCOMPARE(int(error->kind), kind);
    // A refused task changes nothing, not even the count.
    QCOMPARE(int(problem.CityCount), 4);
    QCOMPARE(problem.CostMatrix(1, 2), 77.0);
    QCOMPARE(problem.SavedCostMatrix(1, 2), 66.0);
    // A cell the task would have written, compared against the copy taken before the call.
    QCOMPARE(problem.CostMatrix(2, 1), before.CostMatrix(2, 1));
}

void TestTaskInput::acceptedTask()
{
    // With the comma separator "2,5" reads as 2.5. The diagonal texts "", "..." and "x" are not
    // read, and (2,2) ends up as InfinityCost.
    const Texts texts{{{"", "2,5", "1E20"}, {"-3", "...", "0"}, {"7", "8", "x"}}};
    ProblemState problem;
    QVERIFY(AcceptTask(problem, 3, cellsOf(texts), CellTextRules{NumberFormat{","}}).ok());
    QCOMPARE(problem.CostMatrix(1, 2), 2.5);
    QCOMPARE(problem.CostMatrix(1, 3), 1e20);
    QCOMPARE(problem.CostMatrix(2, 1), -3.0);
    QCOMPARE(problem.CostMatrix(2, 2), InfinityCost);

    // Runs on the state the first task just filled; 1E21 at (1,3) is over the limit and is
    // refused.
    const Texts tooLarge{{{"", "1", "1E21"}, {"1", "", "1"}, {"1", "1", ""}}};
    const auto accepted = AcceptTask(problem, 3, cellsOf(tooLarge), CellTextRules{NumberFormat{","}});
    const CellError *refused = accepted.failure();
    QVERIFY(refused);
    // The message names the limit and how a forbidden move is written, with
    // the user's separator.
    QCOMPARE(QString::fromStdString(refused->message),
             QString::fromUtf8("'1E21' по модулю больше предельной стоимости 1E20; запрещённый переход "
                               "записывается как 1,7E38 или больше"));
}

void TestTaskInput::hugeCostsCannotRunForever()
{
    // Costs this large are refused at every entry; the solver itself must
    // still end. With them the forbidden moves stop being recognised, and
    // this task once made the descent run without end.
    ProblemState problem;
    problem.CityCount = 3;
    // The off-diagonal costs 1e29, 1e97 and 1e30 are all above 1E20, which AcceptTask would
    // refuse. Writing them straight into the matrix is the only way to reach SolveTask with them.
    const double cells[3][3] = {{InfinityCost, InfinityCost, 1e29},
                                {InfinityCost, InfinityCost, 1e97},
                                {1e30, InfinityCost, InfinityCost}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            problem.CostMatrix(r, c) = cells[r - 1][c - 1];
    SolverState solver;
    NullReporters quiet;
    const SolveOutcome outcome = SolveTask(problem, solver, "1", quiet.reporters());
    QVERIFY(outcome.error.has_value());
    QCOMPARE(QString::fromStdString(*outcome.error), QString::fromUtf8(StepLimitMessage.data()));
}

QTEST_APPLESS_MAIN(TestTaskInput)
#include "tst_taskinput.moc"
