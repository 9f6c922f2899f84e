#include "ui/app/Actions.h"
#include "ui/app/AppState.h"
#include "ui/widgets/LogPane.h"
#include "ui/widgets/TreePicture.h"
#include "ui/windows/ReplayController.h"
#include "ui/windows/ResultsController.h"
#include "ui/windows/SolveSession.h"

#include "UiFixture.h"
#include "core/TreeDrawing.h"
#include "support/ScriptedDialogs.h"
#include "support/Tasks.h"

#include <QAction>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

#include <map>

using namespace vetrama;

namespace {

// Its first descent is not proved optimal: the continuation goes on.
ProblemState notProved()
{
    using test::inf;
    return test::makeTask(
        {{inf, 2, 2, 3, 1}, {3, inf, 4, 5, 2}, {6, 3, inf, 6, 1}, {2, 8, 7, inf, 4}, {3, 5, 3, 6, inf}});
}

// The picture's reports and when the observer heard that the root stands.
class PanesRecorder final : public TreeView, public SolveObserver
{
public:
    std::vector<TTreeNodeRec> drawn;
    std::vector<std::size_t> drawnWhenObserved;

    void DrawNode(const TTreeNodeRec &node) override { drawn.push_back(node); }
    void rootDrawn() override { drawnWhenObserved.push_back(drawn.size()); }
};

QStringList paneLines(const QTextEdit &pane)
{
    QStringList lines;
    for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    return lines;
}

QStringList shownLines(const LogText &log)
{
    QTextEdit pane;
    ShowLog(pane, log);
    return paneLines(pane);
}

// Draws the solve into a picture, as the window's panes do.
class PictureView final : public TreeView
{
public:
    explicit PictureView(TreePicture &picture)
        : m_picture(picture)
    {
    }
    void DrawNode(const TTreeNodeRec &node) override
    {
        m_picture.draw([&](TreeSurface &surface) { vetrama::DrawNode(surface, node, NumberFormat{}); });
    }

private:
    TreePicture &m_picture;
};

// A session, the panes and the controllers as the window wires them, with
// no window around them.
struct Bench
{
    AppState state;
    test::ScriptedDialogs dialogs;
    NumberLabels labels;
    SolveSession session;
    QWidget window;
    QTextEdit *pane = new QTextEdit(&window);
    TreePicture *picture = new TreePicture(&window);
    ReplayController::Commands commands = ReplayController::makeCommands(window);
    ReplayController replay{commands, session, state.log, state.settings, dialogs, *pane, *picture, window};
    ResultsController results{session, state, dialogs, window, *pane, *picture};

    explicit Bench(const ProblemState &task)
    {
        picture->sizeBitmapToControl();
        picture->draw([](TreeSurface &surface) { ClearTreePicture(surface); });
        state.problem = task;
        SolveRequest request;
        request.variantText = "7";
        request.penWidth = picture->canvas().penWidth;
        PictureView view(*picture);
        session.solve(state.problem, state.solver, state.log, labels, request, view, nullptr);
        replay.solveShown();
    }
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestMainControllers : public QObject
{
    Q_OBJECT

private slots:
    // The session solves, continues once and hands out the search as it
    // stood at any step.
    void sessionSolvesAndContinues()
    {
        AppState state;
        NumberLabels labels;
        SolveSession session;
        QVERIFY(!session.solved());
        QVERIFY(!session.continuable());
        QVERIFY(!session.replayable());

        state.problem = notProved();
        PanesRecorder panes;
        SolveRequest request;
        request.variantText = "7";
        session.solve(state.problem, state.solver, state.log, labels, request, panes, &panes);
        QVERIFY(session.hasTree());
        QVERIFY(session.continuable());
        QVERIFY(session.replayable());
        QCOMPARE(session.resultsName(), QStringLiteral("Задание № 7"));
        // The picture hears every node, and the observer hears once, right
        // after the root.
        QVERIFY(!panes.drawn.empty());
        QCOMPARE(panes.drawn.front(), state.solver.TreeNodes[0]);
        QCOMPARE(panes.drawnWhenObserved, std::vector<std::size_t>{1});

        const int firstDescentEnd = session.recording()->lastStep();
        const std::size_t firstLines = state.log.lines.size();
        const SearchOutcome &search = session.continueSearch(state.log);
        QVERIFY(!search.error);
        QVERIFY(!session.continuable());
        QVERIFY(session.recording()->lastStep() > firstDescentEnd);
        QVERIFY(state.log.lines.size() > firstLines);
        QCOMPARE(shownLines(state.log), shownLines(session.recording()->log()));
        // The whole search at the end; an earlier step has no record yet.
        QVERIFY(session.searchAt(session.recording()->lastStep()).recordNode.has_value());
        QVERIFY(!session.searchAt(0).recordNode.has_value());
        QCOMPARE(session.searchAt(0).tree.size(), session.recording()->step(0).tree.size());
    }

    void provedTaskIsNotContinuable()
    {
        AppState state;
        NumberLabels labels;
        SolveSession session;
        state.problem = test::workedExample();
        PanesRecorder panes;
        session.solve(state.problem, state.solver, state.log, labels, {}, panes, nullptr);
        QVERIFY(session.outcome().optimal);
        QVERIFY(!session.continuable());
        QVERIFY(session.replayable());
        QVERIFY(panes.drawnWhenObserved.empty());
    }

    // The replay steps the panes through the recording and says so.
    void replayStepsWithoutTheWindow()
    {
        Bench bench(notProved());
        const SolveRecording &recording = *bench.session.recording();
        const int last = recording.lastStep();
        QVERIFY(bench.replay.showsLastStep());
        QVERIFY(bench.commands.firstStep->isEnabled());
        QVERIFY(!bench.commands.nextStep->isEnabled());
        QCOMPARE(paneLines(*bench.pane), shownLines(bench.state.log));

        QSignalSpy shown(&bench.replay, &ReplayController::stepShown);
        QSignalSpy texts(&bench.replay, &ReplayController::stepTextChanged);
        bench.commands.firstStep->trigger();
        QCOMPARE(bench.replay.shownStep(), 0);
        QVERIFY(!bench.replay.showsLastStep());
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).at(0).toInt(), 0);
        QCOMPARE(texts.last().at(0).toString(), QStringLiteral("Шаг 0 из %1").arg(last));
        QCOMPARE(paneLines(*bench.pane), shownLines(recording.logAt(0)));

        bench.commands.nextStep->trigger();
        QCOMPARE(bench.replay.shownStep(), 1);
        QCOMPARE(paneLines(*bench.pane), shownLines(recording.logAt(1)));

        bench.commands.lastStep->trigger();
        QVERIFY(bench.replay.showsLastStep());
        QCOMPARE(texts.last().at(0).toString(), QString());
        QCOMPARE(paneLines(*bench.pane), shownLines(bench.state.log));
    }

    // "Сохранить все" saves the whole solve's picture whatever step the
    // panes show: redrawn from the recording, it is the picture itself.
    void saveAllTakesTheWholePicture()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        Bench bench(notProved());
        const QString shownWhole = dir.filePath(QStringLiteral("whole.bmp"));
        const QString redrawn = dir.filePath(QStringLiteral("redrawn.bmp"));
        const QString shownFirst = dir.filePath(QStringLiteral("first.bmp"));
        bench.dialogs.fileAnswers = {dir.filePath(QStringLiteral("a.rtf")), shownWhole,
                                     dir.filePath(QStringLiteral("b.rtf")), redrawn, shownFirst};
        bench.results.saveAll(bench.replay.showsLastStep());
        bench.replay.firstStep();
        bench.results.saveAll(bench.replay.showsLastStep());
        bench.results.saveShownPicture();
        QVERIFY2(bench.dialogs.messages.empty(), qPrintable(bench.dialogs.messageTexts()));
        QVERIFY(!readAll(shownWhole).isEmpty());
        QCOMPARE(readAll(redrawn), readAll(shownWhole));
        QVERIFY(readAll(shownFirst) != readAll(shownWhole));
        QCOMPARE(readAll(dir.filePath(QStringLiteral("b.rtf"))),
                 readAll(dir.filePath(QStringLiteral("a.rtf"))));
        QCOMPARE(bench.dialogs.saveRequests.size(), std::size_t(5));
    }

    // No key of the main window runs two commands, the specified keys come
    // first, and the standard keys stand beside them where they are free.
    void commandKeys()
    {
        UiFixture ui;
        std::map<QString, QString> owners;
        for (QAction *command : ui.main().findChildren<QAction *>()) {
            for (const QKeySequence &key : command->shortcuts()) {
                const QString text = key.toString();
                const auto [at, fresh] = owners.emplace(text, command->objectName());
                QVERIFY2(fresh, qPrintable(text + QStringLiteral(": ") + at->second + QStringLiteral(", ")
                                           + command->objectName()));
            }
        }
        auto keysOf = [&](const char *name) {
            return ui.main().findChild<QAction *>(QLatin1String(name))->shortcuts();
        };
        QCOMPARE(keysOf("mmExit").value(0), QKeySequence(Qt::ALT | Qt::Key_F4));
        for (const QKeySequence &key : QKeySequence::keyBindings(QKeySequence::Quit))
            QVERIFY(keysOf("mmExit").contains(key));
        QCOMPARE(keysOf("mmPrint"), CommandKeys({QKeySequence(Qt::CTRL | Qt::Key_P)}, QKeySequence::Print));
        QCOMPARE(keysOf("mmPrint").value(0), QKeySequence(Qt::CTRL | Qt::Key_P));
        QCOMPARE(keysOf("mmSaveAll").value(0), QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(keysOf("mmHelpContents"), QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_F1)});
        QCOMPARE(keysOf("mmHelpContext"), QList<QKeySequence>{QKeySequence(Qt::Key_F1)});
    }

    // The standard keys join the own ones once each, after them.
    void commandKeysJoinOnce()
    {
        const QList<QKeySequence> own{QKeySequence(Qt::CTRL | Qt::Key_Minus)};
        const QList<QKeySequence> keys = CommandKeys(own, QKeySequence::ZoomOut);
        QCOMPARE(keys.value(0), own.value(0));
        QCOMPARE(keys.count(own.value(0)), 1);
        for (const QKeySequence &key : QKeySequence::keyBindings(QKeySequence::ZoomOut))
            QVERIFY(keys.contains(key));
    }
};

QTEST_MAIN(TestMainControllers)

#include "tst_maincontrollers.moc"
