#include "UiFixture.h"
#include "WindowParts.h"

#include "ui/app/LayoutMnemonics.h"
#include "ui/widgets/SearchTreeCanvas.h"
#include "ui/windows/SearchTreeForm.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <algorithm>

using namespace vetrama;

namespace {

// Counts the mouse's events anywhere in the program.
class MouseWatch final : public QObject
{
public:
    int events = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            ++events;
            break;
        default:
            break;
        }
        return false;
    }
};

using test::focusName;
using test::press;
using test::type;

void activate(QWidget &window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Types the rows into the grid that has the focus on its first cell, by
// the arrow keys: Right after each cell, Down and Left back at a row's end.
void typeByKeys(const test::Rows &rows)
{
    const int n = static_cast<int>(rows.size());
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (r != c)
                type(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
            if (c + 1 < n)
                press(Qt::Key_Right);
        }
        if (r + 1 < n) {
            press(Qt::Key_Down);
            for (int c = 1; c < n; ++c)
                press(Qt::Key_Left);
        }
    }
}

} // namespace

class TestKeyboardWalk : public QObject
{
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void taskToPrintWithoutTheMouse();
    void mnemonicsWorkByKeyInBothLayouts_data();
    void mnemonicsWorkByKeyInBothLayouts();
    void sameKeyLetters();
};

// Type a task, solve it, continue, walk the tree and print, by keys alone.
void TestKeyboardWalk::taskToPrintWithoutTheMouse()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    UiFixture ui;
    MouseWatch mouse;
    qApp->installEventFilter(&mouse);
    activate(ui.main());

    bool typed = false;
    ui.dialogs.modalScripts.push_back([&](QDialog &dialog) {
        activate(dialog);
        // The count of cities down to four, on its spin.
        for (int i = 0; i < 12 && focusName() != QLatin1String("udCities"); ++i)
            press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("udCities"));
        while (ui.edit("nCities")->text().toInt() > 4)
            press(Qt::Key_Down);
        // Tab reaches the grid and goes on past it: no trap.
        for (int i = 0; i < 12 && focusName() != QLatin1String("Costs"); ++i)
            press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("Costs"));
        press(Qt::Key_Tab);
        QVERIFY(focusName() != QLatin1String("Costs"));
        press(Qt::Key_Backtab);
        QCOMPARE(focusName(), QStringLiteral("Costs"));
        typeByKeys(test::NotProved);
        // Enter is the default button's: solve.
        press(Qt::Key_Return);
        QTRY_VERIFY(!dialog.isVisible());
        typed = true;
    });
    press(Qt::Key_T, Qt::ControlModifier);
    QVERIFY(typed);
    QCOMPARE(ui.dialogs.modals.size(), std::size_t(1));
    QVERIFY2(ui.dialogs.messages.empty(), qPrintable(ui.dialogs.messageTexts()));
    QCOMPARE(ui.state.problem.CityCount, 4);
    const QStringList condition = test::paneLines(test::resultsOf(ui.main())).mid(3, 4);
    QCOMPARE(condition,
             QStringList({QStringLiteral("   ...    6    1    7"), QStringLiteral("     3  ...    1    6"),
                          QStringLiteral("     8    6  ...    6"), QStringLiteral("     5    8    1  ...")}));
    QVERIFY(ui.main().session().continuable());

    // F9 continues and opens the tree window, the keyboard on its nodes.
    activate(ui.main());
    press(Qt::Key_F9);
    auto *window = ui.main().findChild<TSearchTreeForm *>();
    QVERIFY(window);
    activate(*window);
    auto *canvas = window->findChild<TreeCanvas *>(QStringLiteral("Picture"));
    QVERIFY(canvas);
    QTRY_COMPARE(QApplication::focusWidget(), canvas);
    const auto &nodes = canvas->accessibleNodes();
    QVERIFY(nodes.size() > 3);
    QCOMPARE(canvas->focusedNode(), 0);
    // The first key frames the focused node.
    const QImage unframed = canvas->grab().toImage();
    press(Qt::Key_Down);
    QVERIFY(test::plainChanges(unframed, canvas->grab().toImage()) > 0);
    const int child = canvas->focusedNode();
    QCOMPARE(child, nodes[0].children.front());
    press(Qt::Key_Right);
    QCOMPARE(canvas->focusedNode(), nodes[0].children.back());
    press(Qt::Key_Left);
    QCOMPARE(canvas->focusedNode(), child);
    press(Qt::Key_Up);
    QCOMPARE(canvas->focusedNode(), 0);
    press(Qt::Key_Up); // the root has no parent: the focus stays
    QCOMPARE(canvas->focusedNode(), 0);

    // Enter on the continuation's last node shows its step in the log.
    const auto last = static_cast<int>(std::distance(
        nodes.begin(), std::max_element(nodes.begin(), nodes.end(),
                                        [](const auto &a, const auto &b) { return a.id < b.id; })));
    canvas->focusNode(last);
    press(Qt::Key_Return);
    const QTextEdit &log = test::resultsOf(ui.main());
    const int line = log.textCursor().blockNumber();
    const SolveRecording &recording = *ui.main().session().recording();
    int step = 0;
    while (ui.main().session().searchAt(step).tree.size() <= static_cast<std::size_t>(nodes[last].id))
        ++step;
    QVERIFY(step > recording.firstDescentSteps());
    QCOMPARE(line, static_cast<int>(recording.step(step - 1).lines));
    QVERIFY(log.verticalScrollBar()->value() > 0);
    // And on the root, the log's head.
    press(Qt::Key_Home);
    press(Qt::Key_Enter);
    QCOMPARE(log.textCursor().blockNumber(), 0);

    // Ctrl+P prints; the print dialog sends it to a PDF file.
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    ui.dialogs.modalScripts.push_back([&](QDialog &dialog) {
        auto *print = qobject_cast<QPrintDialog *>(&dialog);
        QVERIFY(print);
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(pdf);
        dialog.setResult(QDialog::Accepted);
    });
    activate(ui.main());
    press(Qt::Key_P, Qt::ControlModifier);
    QVERIFY2(ui.dialogs.messages.empty(), qPrintable(ui.dialogs.messageTexts()));
    QFile printed(pdf);
    QVERIFY(printed.open(QIODevice::ReadOnly));
    QVERIFY(printed.read(5) == "%PDF-");

    qApp->removeEventFilter(&mouse);
    QCOMPARE(mouse.events, 0);
}

void TestKeyboardWalk::mnemonicsWorkByKeyInBothLayouts_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    // "&Файл": Ф under the Russian layout, A (the same key) under the Latin.
    QTest::newRow("russian") << int(0x0424) << QStringLiteral("ф");
    QTest::newRow("latin") << int(Qt::Key_A) << QStringLiteral("a");
}

void TestKeyboardWalk::mnemonicsWorkByKeyInBothLayouts()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    LayoutMnemonics::install(*qApp);
    UiFixture ui;
    activate(ui.main());
    // As the window system delivers the key: the shortcuts first (the menu
    // bar's Alt+Ф), then the window.
    QTest::sendKeyEvent(QTest::Click, &ui.main(), static_cast<Qt::Key>(key), text, Qt::AltModifier);
    auto *file = ui.main().findChild<QMenu *>(QStringLiteral("mmFile"));
    QVERIFY(file);
    QTRY_VERIFY(file->isVisible());
    // In the open menu, the letter of "&Условие задачи..." by its key: У,
    // or E under the Latin layout.
    const bool latin = key == Qt::Key_A;
    bool opened = false;
    ui.dialogs.modalScripts.push_back([&](QDialog &) { opened = true; });
    QTest::sendKeyEvent(QTest::Click, file, latin ? Qt::Key_E : Qt::Key(0x0423),
                        latin ? QStringLiteral("e") : QStringLiteral("у"), Qt::NoModifier);
    QVERIFY(opened);
}

void TestKeyboardWalk::sameKeyLetters()
{
    QCOMPARE(SameKeyLetter(u'a'), QChar(u'ф'));
    QCOMPARE(SameKeyLetter(u'ф'), QChar(u'a'));
    QCOMPARE(SameKeyLetter(u'Ф'), QChar(u'a'));
    QCOMPARE(SameKeyLetter(u';'), QChar(u'ж'));
    QCOMPARE(SameKeyLetter(u'`'), QChar(u'ё'));
    QCOMPARE(SameKeyLetter(u'1'), QChar());
}

QTEST_MAIN(TestKeyboardWalk)
#include "tst_keyboardwalk.moc"
