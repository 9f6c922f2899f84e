#include "SpelledSurface.h"
#include "core/NullReporters.h"
#include "core/SolveRecording.h"
#include "support/Tasks.h"

#include <QtTest>

using namespace vetrama;
using namespace vetrama::test;

Q_DECLARE_METATYPE(vetrama::ProblemState)

namespace {

// What a window would show if the solve stopped just before its next table.
struct Cut
{
    LogText log;
    QStringList picture;
    std::vector<TTreeNodeRec> drawn;
    std::array<TTreeNodeRec, TreeNodeCount> records{};
};

// The reporters of a real solve: the log written as the pane writes it, the
// nodes drawn on a spelled picture blanked first, as the main window does;
// the state is cut each time a table begins and once more at the end.
class StepCutter final : public SolveLog, public TreeView
{
public:
    StepCutter(ProblemState &problem, SolverState &solver)
        : m_solver(solver)
        , m_text(m_log, problem, solver, NumberFormat{"."})
    {
        ClearTreePicture(m_picture);
    }

    std::vector<Cut> cuts;

    void LogTaskHeader(const std::string &variantText) override { m_text.LogTaskHeader(variantText); }
    void LogStep(int stepNo, int row, int col, double maxPenalty) override
    {
        cut();
        m_text.LogStep(stepNo, row, col, maxPenalty);
    }
    void LogVerdict(const std::string &pathText, double cost, bool optimal,
                    const std::optional<ClosedOutsideBranch> &outside) override
    {
        m_text.LogVerdict(pathText, cost, optimal, outside);
    }
    void LogNoTour(const NoTour &noTour) override { m_text.LogNoTour(noTour); }
    void DrawNode(const TTreeNodeRec &node) override
    {
        vetrama::DrawNode(m_picture, node, NumberFormat{"."});
        m_drawn.push_back(node);
    }

    void cut() { cuts.push_back({m_log, m_picture.calls, m_drawn, m_solver.TreeNodes}); }
    const LogText &log() const { return m_log; }

private:
    const SolverState &m_solver;
    LogText m_log;
    TextSolveLog m_text;
    SpelledSurface m_picture;
    std::vector<TTreeNodeRec> m_drawn;
};

struct Recorded
{
    ProblemState problem;
    SolverState solver;
    RecordedSolve solved;
};

// Solves task with the recorder wrapped around cutter, or around reporters
// that keep nothing.
void record(Recorded &r, const ProblemState &task, StepCutter *cutter = nullptr)
{
    r.problem = task;
    ClearSolverState(r.solver);
    NullReporters others;
    const SolveReporters inner = cutter ? others.reporters(*cutter, *cutter) : others.reporters();
    r.solved = RecordSolve(r.problem, r.solver, "1", NumberFormat{"."}, inner);
    if (cutter)
        cutter->cut();
}

QStringList played(std::span<const TreeDrawOp> ops)
{
    SpelledSurface surface;
    PlayBack(surface, ops);
    return surface.calls;
}

QStringList qLines(const std::vector<std::string> &lines)
{
    QStringList out;
    for (const auto &line : lines)
        out << QString::fromStdString(line);
    return out;
}

QString cellList(const std::vector<std::pair<int, int>> &cells)
{
    QStringList list;
    for (const auto &[row, col] : cells)
        list << QStringLiteral("(%1;%2)").arg(row).arg(col);
    return list.join(',');
}

using Answers = QList<QList<double>>; // reduction, row, col, penalty per step

const ProblemState notProvedGolden
    = makeTask({{inf, 2, 4, 4}, {9, inf, 10, 10}, {4, 3, inf, 10}, {5, 4, 8, inf}});
const ProblemState deadEndGolden
    = makeTask({{inf, inf, 1, 7}, {4, inf, inf, inf}, {4, 1, inf, 10}, {2, 3, inf, inf}});

} // namespace

class TestSolveRecording : public QObject
{
    Q_OBJECT

private slots:
    void firstDescentStepByStep_data();
    void firstDescentStepByStep();
    void overwrittenPairShowsAsItStood();
    void answers_data();
    void answers();
    void posedMatricesReduceToTheTables_data();
    void posedMatricesReduceToTheTables();
    void continuationStepByStep_data();
    void continuationStepByStep();
    void continuationTreeAsItStood();
    void continuationWithoutTables();
    void provedFirstDescentAddsNoStep();
};

void TestSolveRecording::firstDescentStepByStep_data()
{
    QTest::addColumn<ProblemState>("task");
    QTest::addColumn<int>("steps");

    QTest::newRow("3 cities") << makeTask({{inf, 5, 3}, {2, inf, 7}, {4, 6, inf}}) << 2;
    QTest::newRow("4 cities, exclusion and tie") << workedExample() << 4;
    QTest::newRow("4 cities, not proved")
        << makeTask({{inf, 6, 1, 7}, {3, inf, 1, 6}, {8, 6, inf, 6}, {5, 8, 1, inf}}) << 3;
    QTest::newRow("5 cities, exclusions") << makeTask({{inf, 58, 5, 63, 34},
                                                       {78, inf, 13, 55, 57},
                                                       {82, 77, inf, 74, 97},
                                                       {85, 69, 11, inf, 73},
                                                       {63, 33, 13, 59, inf}})
                                          << -1;
    QTest::newRow("no admissible move left") << deadEndGolden << 3;
}

// Every step replays what the same solve, stopped before its next table,
// left in the log, on the picture and in the records.
void TestSolveRecording::firstDescentStepByStep()
{
    QFETCH(ProblemState, task);
    QFETCH(int, steps);

    Recorded r;
    StepCutter cutter(r.problem, r.solver);
    record(r, task, &cutter);
    const SolveRecording &rec = r.solved.recording;

    if (steps >= 0)
        QCOMPARE(rec.lastStep(), steps);
    QCOMPARE(rec.lastStep(), r.solved.outcome.steps);
    QCOMPARE(rec.firstDescentSteps(), rec.lastStep());
    QCOMPARE(int(cutter.cuts.size()), rec.lastStep() + 1);
    // The wrapped log heard everything, unchanged.
    QCOMPARE(qLines(cutter.log().lines), qLines(solvedLog(task).lines));
    QCOMPARE(cutter.log().bold, solvedLog(task).bold);

    NumberLabels labels;
    const SearchOutcome tree = FirstDescentTree(task, labels);
    for (int k = 0; k <= rec.lastStep(); ++k) {
        const Cut &cut = cutter.cuts[std::size_t(k)];
        const LogText log = rec.logAt(k);
        QCOMPARE(qLines(log.lines), qLines(cut.log.lines));
        QCOMPARE(log.bold, cut.log.bold);
        QCOMPARE(played(rec.opsAt(k)), cut.picture);
        QCOMPARE(std::vector(rec.drawnAt(k).begin(), rec.drawnAt(k).end()), cut.drawn);
        const auto records = rec.recordsAt(k);
        QCOMPARE(std::vector(records.begin(), records.end()),
                 std::vector(cut.records.begin(), cut.records.begin() + std::ptrdiff_t(records.size())));
        QCOMPARE(rec.step(k).number, k);
        QVERIFY(!rec.step(k).continuation);
        QCOMPARE(rec.step(k).tree.size(), rec.drawnAt(k).size());
        // Until the descent ends nothing is settled: a branch its tour cuts
        // in the end is still open, never shown as followed.
        for (std::size_t n = 0; k < rec.lastStep() && n < rec.step(k).tree.size(); ++n) {
            const SearchNodeStatus end = tree.tree[n].status;
            QCOMPARE(rec.step(k).tree[n].status == SearchNodeStatus::Open,
                     end == SearchNodeStatus::Open || end == SearchNodeStatus::Cut);
        }

        // The matrix kept for the step, written as a table, is the table
        // the solve wrote.
        if (k == 0)
            continue;
        const RecordedStep &s = rec.step(k);
        QVERIFY(s.answer);
        ProblemState shown;
        shown.CityCount = static_cast<std::uint8_t>(rec.cityCount());
        shown.CostMatrix = s.matrix;
        const Cut &before = cutter.cuts[std::size_t(k - 1)];
        const auto start = qsizetype(before.log.lines.size());
        LogText table;
        table.lines.resize(before.log.lines.size());
        LogStep(table, {shown, s.penalties, NumberFormat{"."}}, k, s.answer->row, s.answer->col,
                s.answer->penalty);
        QCOMPARE(qLines(log.lines).mid(start, qsizetype(table.lines.size()) - start),
                 qLines(table.lines).mid(start));
        const auto bold = log.bold.begin() + std::ptrdiff_t(before.log.bold.size());
        QCOMPARE(std::vector(bold, bold + std::ptrdiff_t(table.bold.size())), table.bold);
    }

    // The last step is the whole solve: what printing and saving read.
    const auto written = WrittenRecords(r.solver, r.solved.outcome);
    const auto last = rec.recordsAt(rec.lastStep());
    QCOMPARE(std::vector(last.begin(), last.end()), std::vector(written.begin(), written.end()));
    QCOMPARE(rec.step(rec.lastStep()).tree.size(), tree.tree.size());
    for (std::size_t n = 0; n < tree.tree.size(); ++n)
        QCOMPARE(rec.step(rec.lastStep()).tree[n].status, tree.tree[n].status);
}

void TestSolveRecording::overwrittenPairShowsAsItStood()
{
    Recorded r;
    record(r, workedExample());
    const SolveRecording &rec = r.solved.recording;
    QCOMPARE(rec.lastStep(), 4);

    // Step 1 followed the exclusion: its node is on the right with bound
    // 13, the inclusion on the left with 14. Step 2 drew its pair over them.
    const auto node = [](double bound, int row, int col, int level, bool isRight, bool included) {
        return TTreeNodeRec{bound,   std::uint8_t(row), std::uint8_t(col), std::uint8_t(level),
                            isRight, included};
    };
    const auto afterOne = rec.recordsAt(1);
    QCOMPARE(afterOne.size(), std::size_t(3));
    QCOMPARE(afterOne[1], node(13, 3, 1, 1, true, false));
    QCOMPARE(afterOne[2], node(14, 3, 1, 1, false, true));
    const auto atEnd = rec.recordsAt(4);
    QCOMPARE(atEnd.size(), std::size_t(5));
    QCOMPARE(atEnd[1], node(18, 3, 2, 1, false, false));
    QCOMPARE(atEnd[2], node(13, 3, 2, 1, true, true));
    QCOMPARE(rec.recordsAt(0).size(), std::size_t(1));

    // The bound texts beside the level-1 circles: right at x 205, left at 130.
    SpelledSurface first;
    PlayBack(first, rec.opsAt(1));
    QCOMPARE(first.at(205, 185), std::string("13"));
    QCOMPARE(first.at(130, 185), std::string("14"));
    QCOMPARE(first.at(130, 285), std::string());
    SpelledSurface last;
    PlayBack(last, rec.opsAt(4));
    QCOMPARE(last.at(205, 185), std::string("13"));
    QCOMPARE(last.at(130, 185), std::string("18"));
    QCOMPARE(last.at(130, 285), std::string("14"));
    // Step 2 changed nothing below level 1 yet; step 3 drew level 2.
    QCOMPARE(rec.opsAt(2).size() > rec.opsAt(1).size(), true);
    QCOMPARE(rec.opsAt(4).size(), rec.opsAt(3).size());
}

void TestSolveRecording::answers_data()
{
    QTest::addColumn<ProblemState>("task");
    QTest::addColumn<bool>("continued");
    QTest::addColumn<int>("from");
    QTest::addColumn<Answers>("expected");
    QTest::addColumn<QStringList>("alternatives");

    QTest::newRow("3 cities") << makeTask({{inf, 5, 3}, {2, inf, 7}, {4, 6, inf}}) << false << 1
                              << Answers{{11, 1, 3, 5}, {0, 2, 1, 0}} << QStringList{"(2;1)", ""};
    // Step 2 reduces the step-1 matrix with (3;1) forbidden, step 3 the
    // step-2 matrix with (3;2) fixed.
    QTest::newRow("4 cities") << workedExample() << false << 1
                              << Answers{{10, 3, 1, 3}, {3, 3, 2, 5}, {0, 1, 3, 1}, {1, 2, 4, 0}}
                              << QStringList{"(3;2),(4;3)", "", "(2;1),(2;4),(4;3)", ""};
    // The first table of each branch reduces the task as posed, without
    // the costs of the edges the branch fixes.
    QTest::newRow("continuation") << notProvedGolden << true << 5
                                  << Answers{{19, 2, 4, 6}, {22, 1, 3, 0}, {0, 2, 4, 7}, {0, 3, 2, 0}}
                                  << QStringList{"(3;1)", "", "(3;2)", ""};
}

void TestSolveRecording::answers()
{
    QFETCH(ProblemState, task);
    QFETCH(bool, continued);
    QFETCH(int, from);
    QFETCH(Answers, expected);
    QFETCH(QStringList, alternatives);

    Recorded r;
    record(r, task);
    SolveRecording &rec = r.solved.recording;
    // The reductions of one descent add up to its running total.
    double total = 0.0;
    for (int k = 1; k <= rec.firstDescentSteps(); ++k)
        total += rec.step(k).answer->reduction;
    QCOMPARE(total, r.solved.outcome.RunningTotal);
    if (continued) {
        NumberLabels labels;
        QVERIFY(!ContinueRecording(rec, labels).error);
    }
    QCOMPARE(rec.lastStep(), from + int(expected.size()) - 1);
    for (int k = from; k <= rec.lastStep(); ++k) {
        const auto &e = expected[k - from];
        const StepAnswer &a = *rec.step(k).answer;
        QCOMPARE(a.reduction, e[0]);
        QCOMPARE(a.row, int(e[1]));
        QCOMPARE(a.col, int(e[2]));
        QCOMPARE(a.penalty, e[3]);
        QCOMPARE(cellList(a.alternatives), alternatives[k - from]);
    }
}

void TestSolveRecording::posedMatricesReduceToTheTables_data()
{
    QTest::addColumn<ProblemState>("task");
    QTest::newRow("cut-off branch") << notProvedGolden;
    QTest::newRow("dead-end branch") << deadEndGolden;
    QTest::newRow("worked example") << workedExample();
}

// Every table is its posed matrix reduced, by the sum its arithmetic
// gives; the first table of a branch taken up poses the task with only the
// cells the branch takes away made infinite.
void TestSolveRecording::posedMatricesReduceToTheTables()
{
    QFETCH(ProblemState, task);
    Recorded r;
    record(r, task);
    SolveRecording &rec = r.solved.recording;
    NumberLabels labels;
    QVERIFY(!ContinueRecording(rec, labels).error);
    const int n = task.CityCount;
    int opened = 0;
    for (int k = 1; k <= rec.lastStep(); ++k) {
        const RecordedStep &step = rec.step(k);
        if (!step.answer)
            continue;
        QVERIFY(step.arithmetic);
        ProblemState reduced;
        reduced.CityCount = task.CityCount;
        reduced.CostMatrix = step.posed;
        QCOMPARE(ReduceMatrix(reduced), step.arithmetic->reached.constants.sum);
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) {
                QCOMPARE(IsInfinite(reduced.CostMatrix(i, j)), IsInfinite(step.matrix(i, j)));
                if (!IsInfinite(step.matrix(i, j)))
                    QCOMPARE(reduced.CostMatrix(i, j), step.matrix(i, j));
                if (step.opensBranch && !IsInfinite(step.posed(i, j)))
                    QCOMPARE(step.posed(i, j), task.CostMatrix(i, j));
            }
        QCOMPARE(step.opensBranch, step.arithmetic->reached.rebuilt);
        opened += step.opensBranch ? 1 : 0;
    }
    QCOMPARE(opened > 0, rec.lastStep() > rec.firstDescentSteps());
}

void TestSolveRecording::continuationStepByStep_data()
{
    QTest::addColumn<ProblemState>("task");
    QTest::addColumn<QStringList>("firstLines");

    // Each continuation step begins with the opening block, with the line
    // of a branch taken up, or with its table; a branch settled without a
    // table (the dead end of branch 2 below) leads into the next one.
    QTest::newRow("cut-off branch") << notProvedGolden
                                    << QStringList{"", " Ветвь № 3, граница 22. Исключены: (1;2),(2;1).",
                                                   " Шаг № 7", " Шаг № 8"};
    QTest::newRow("dead-end branch") << deadEndGolden << QStringList{"", " Шаг № 5", " Шаг № 6"};
}

void TestSolveRecording::continuationStepByStep()
{
    QFETCH(ProblemState, task);
    QFETCH(QStringList, firstLines);

    Recorded plain;
    record(plain, task);
    Recorded r;
    record(r, task);
    SolveRecording &rec = r.solved.recording;
    NumberLabels labels;
    const SearchOutcome outcome = ContinueRecording(rec, labels);
    QVERIFY(!outcome.error);

    // The log is the one the program writes when it continues.
    LogText whole = solvedLog(task);
    (void) ContinueSearch(task, whole, NumberFormat{"."}, labels);
    QCOMPARE(qLines(rec.log().lines), qLines(whole.lines));
    QCOMPARE(rec.log().bold, whole.bold);

    const int s = plain.solved.recording.lastStep();
    QCOMPARE(rec.firstDescentSteps(), s);
    QCOMPARE(rec.lastStep(), outcome.steps);
    QCOMPARE(rec.lastStep() - s, int(firstLines.size()));
    // The first descent's steps are as they were without continuing.
    for (int k = 0; k <= s; ++k) {
        QCOMPARE(qLines(rec.logAt(k).lines), qLines(plain.solved.recording.logAt(k).lines));
        QCOMPARE(played(rec.opsAt(k)), played(plain.solved.recording.opsAt(k)));
        QCOMPARE(rec.step(k).tree.size(), plain.solved.recording.step(k).tree.size());
    }
    for (int k = s + 1; k <= rec.lastStep(); ++k) {
        const RecordedStep &step = rec.step(k);
        QCOMPARE(step.number, k);
        QVERIFY(step.continuation);
        QVERIFY(step.answer);
        // The picture and the records stay as the first descent left them.
        QCOMPARE(played(rec.opsAt(k)), played(rec.opsAt(s)));
        QCOMPARE(rec.recordsAt(k).size(), rec.recordsAt(s).size());

        const QStringList before = qLines(rec.logAt(k - 1).lines);
        const QStringList after = qLines(rec.logAt(k).lines);
        QCOMPARE(after.mid(0, before.size()), before);
        const QStringList own = after.mid(before.size());
        QCOMPARE(own.value(0), firstLines[k - s - 1]);
        QCOMPARE(own.filter(QRegularExpression(QStringLiteral("^ Шаг № "))),
                 QStringList{QStringLiteral(" Шаг № %1").arg(k)});
        // What follows a step begins the next branch or the next table.
        if (k < rec.lastStep()) {
            const QString next = QString::fromStdString(whole.lines[std::size_t(after.size())]);
            QVERIFY2(next.startsWith(QStringLiteral(" Ветвь № "))
                         || next.startsWith(QStringLiteral(" Шаг № ")),
                     qPrintable(next));
        }
    }
    QCOMPARE(rec.logAt(rec.lastStep()).lines.size(), whole.lines.size());

    // The last step holds the whole search's tree.
    const SearchOutcome search = SearchTask(task, labels);
    const auto &last = rec.step(rec.lastStep()).tree;
    QCOMPARE(last.size(), search.tree.size());
    for (std::size_t n = 0; n < last.size(); ++n) {
        QCOMPARE(last[n].status, search.tree[n].status);
        QCOMPARE(last[n].bound, search.tree[n].bound);
    }
}

// Branch 2 of the cut-off task is taken up in step 5, cut off after its
// first table, and branch 3 is taken up in step 6.
void TestSolveRecording::continuationTreeAsItStood()
{
    Recorded r;
    record(r, notProvedGolden);
    SolveRecording &rec = r.solved.recording;
    NumberLabels labels;
    QVERIFY(!ContinueRecording(rec, labels).error);
    QCOMPARE(rec.firstDescentSteps(), 4);

    using S = SearchNodeStatus;
    const auto &five = rec.step(5).tree;
    QCOMPARE(five.size(), std::size_t(9));
    QCOMPARE(five[2].takenUpAs, std::optional<int>(2));
    QCOMPARE(five[7].status, S::Open); // excluding (2;4): still open
    QCOMPARE(five[8].status, S::Cut);  // including it: bound 24, the record's cost
    QCOMPARE(five[3].status, S::Open);
    QCOMPARE(five[3].takenUpAs, std::optional<int>());
    const auto &six = rec.step(6).tree;
    QCOMPARE(six[3].status, S::Followed);
    QCOMPARE(six[3].takenUpAs, std::optional<int>(3));
    QCOMPARE(rec.step(8).tree[7].status, S::Cut);
}

void TestSolveRecording::continuationWithoutTables()
{
    // City 1 cannot be left: the one branch the first descent rejected is a
    // dead end at once, so the continuation writes no table.
    const ProblemState task = makeTask({{inf, inf, inf}, {1, inf, 2}, {3, 4, inf}});
    Recorded r;
    record(r, task);
    SolveRecording &rec = r.solved.recording;
    const int s = rec.lastStep();
    NumberLabels labels;
    QVERIFY(!ContinueRecording(rec, labels).error);
    QCOMPARE(rec.lastStep(), s + 1);
    QVERIFY(!rec.step(s + 1).answer);
    QVERIFY(rec.step(s + 1).continuation);
    QCOMPARE(rec.logAt(s).lines.size(), r.solved.recording.logAt(s).lines.size());
    QCOMPARE(rec.logAt(s + 1).lines.size(), rec.log().lines.size());
    QVERIFY(rec.logAt(s + 1).lines.size() > rec.logAt(s).lines.size());
}

void TestSolveRecording::provedFirstDescentAddsNoStep()
{
    Recorded r;
    record(r, workedExample());
    SolveRecording &rec = r.solved.recording;
    const std::size_t lines = rec.log().lines.size();
    NumberLabels labels;
    QVERIFY(ContinueRecording(rec, labels).tour->optimal);
    QCOMPARE(rec.lastStep(), 4);
    // All that is appended is the other tours of the optimal cost, part of
    // the verdict's step.
    const std::vector<std::string> block{"", " Оптимальных маршрутов: 3.", "     1-3-2-4-1", "     1-4-2-3-1",
                                         "     1-4-3-2-1"};
    QCOMPARE(std::vector(rec.log().lines.begin() + std::ptrdiff_t(lines), rec.log().lines.end()), block);
    QCOMPARE(rec.logAt(4).lines, rec.log().lines);
    // The branches left open are settled: the search cut them.
    for (const SearchNode &node : rec.step(4).tree)
        QVERIFY(node.status != SearchNodeStatus::Open);
    QVERIFY(std::any_of(rec.step(3).tree.begin(), rec.step(3).tree.end(),
                        [](const SearchNode &node) { return node.status == SearchNodeStatus::Open; }));
}

QTEST_GUILESS_MAIN(TestSolveRecording)
#include "tst_solverecording.moc"
