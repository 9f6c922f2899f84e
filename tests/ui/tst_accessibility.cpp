/*
 * Checks what the program's windows tell assistive technology through QAccessible: that every
 * control the keyboard reaches has a name no other control of its window shares, that cost fields,
 * grid cells and search tree nodes carry names telling their place, that a dark palette gives the
 * text areas the palette's own ground, and that the log's description lists its bold cells. The
 * helpers in the anonymous namespace collect a window's focusable controls and turn naming
 * problems into text, which the tests print when a check fails. Most tests build a UiFixture,
 * solve a task through test::solve and then inspect the main window or windows reached from it.
 */
#include "UiFixture.h"
#include "WindowParts.h"

#include "ui/widgets/LogPane.h"
#include "ui/widgets/TreeAccessible.h"
#include "ui/windows/AboutForm.h"
#include "ui/windows/CheckForm.h"
#include "ui/windows/ClassSetForm.h"
#include "ui/windows/HelpWindow.h"
#include "ui/windows/PrintFontDialog.h"
#include "ui/windows/PropsForm.h"
#include "ui/windows/SearchTreeForm.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <memory>

using namespace vetrama;

namespace {

using test::Rows;

QAccessibleInterface *accessibleOf(QObject *object)
{
    // Qt returns null when it has no accessible interface for the object, so callers test the
    // result.
    return QAccessible::queryAccessibleInterface(object);
}

QString nameOf(QWidget *widget)
{
    QAccessibleInterface *face = accessibleOf(widget);
    // An object with no interface gets an empty name, which namingFaults reports as unnamed.
    return face ? face->text(QAccessible::Name) : QString();
}

// The controls of window that the keyboard reaches: shown and taking the
// focus by Tab (a control whose focus goes to another is that other).
QList<QWidget *> focusableControls(QWidget &window)
{
    QList<QWidget *> controls;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        // Skips widgets that belong to another top-level window, are hidden within this one, or
        // hand their focus to a proxy; the proxy is counted on its own if it is a child of the
        // window.
        if (widget->window() != &window || !widget->isVisibleTo(&window) || widget->focusProxy())
            continue;
        // Only Tab focus counts, so StrongFocus and TabFocus controls are kept while ClickFocus
        // and NoFocus ones are left out.
        if (widget->focusPolicy() & Qt::TabFocus)
            controls << widget;
    }
    return controls;
}

// "name (ObjectName)" of every control without a name or with a name
// another control of the window has too.
QStringList namingFaults(QWidget &window)
{
    QStringList faults;
    QMultiHash<QString, QString> owners;
    for (QWidget *control : focusableControls(window)) {
        // Trimmed so that a name made only of spaces counts as missing.
        const QString name = nameOf(control).trimmed();
        // The object name identifies the control in the report; a control without one falls back
        // to its class name, so two such controls can read alike.
        const QString who = control->objectName().isEmpty()
                                ? QString::fromLatin1(control->metaObject()->className())
                                : control->objectName();
        if (name.isEmpty())
            faults << QStringLiteral("unnamed: ") + who;
        else
            owners.insert(name, who);
    }
    // uniqueKeys gives each name once, so a name held by three controls yields a single entry
    // listing all three.
    for (const QString &name : owners.uniqueKeys())
        if (owners.count(name) > 1)
            faults << QStringLiteral("\"%1\" shared by %2")
                          .arg(name, QStringList(owners.values(name)).join(u','));
    return faults;
}

// Solved and continued: every command of the main window is enabled and
// the tree window exists.
void solveAndContinue(UiFixture &ui, const Rows &rows)
{
    test::solve(ui, rows);
    ui.main().mmContinueClick();
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void everyControlHasItsOwnName_data();
    void everyControlHasItsOwnName();
    void costFieldsSayMinimumAndMaximum();
    void gridCellsAnnounceTheirPlace();
    void searchTreeNodesAreTheTreesNodes();
    void smallPictureTellsItsNodes();
    void darkPaletteKeepsTextsReadable();
    void logSaysWhereTheBoldCellsAre_data();
    void logSaysWhereTheBoldCellsAre();
};

void TestAccessibility::everyControlHasItsOwnName_data()
{
    QTest::addColumn<QString>("window");
    // Each window name is both the row tag and the value the test branches on, so a name added
    // here needs a matching branch below or QVERIFY(shown) fails.
    for (const char *window : {"main", "editor", "parameters", "about", "help", "search tree",
                               "check yourself", "class set", "print font"})
        QTest::newRow(window) << QString::fromLatin1(window);
}

void TestAccessibility::everyControlHasItsOwnName()
{
    QFETCH(QString, window);
    UiFixture ui;
    // Every window is opened after a solve and a continuation, so the main window's commands are
    // enabled and the search tree window and the recording exist.
    solveAndContinue(ui, test::NotProved);
    // owned keeps the windows this test creates itself and destroys them when the test ends;
    // windows taken from the fixture stay the fixture's.
    std::unique_ptr<QWidget> owned;
    CheckScore score;
    CheckKinds kinds;
    // Every entry of kinds.asked is set, so the check window is built with all its kinds of
    // question enabled.
    kinds.asked.fill(true);
    QWidget *shown = nullptr;
    if (window == u"main") {
        shown = &ui.main();
    } else if (window == u"editor") {
        shown = &ui.editor();
    } else if (window == u"parameters") {
        shown = &ui.windows->propsForm();
    } else if (window == u"about") {
        shown = &ui.windows->aboutForm();
    } else if (window == u"help") {
        owned = std::make_unique<HelpWindow>();
        shown = owned.get();
    } else if (window == u"search tree") {
        shown = ui.main().findChild<TSearchTreeForm *>();
    } else if (window == u"check yourself") {
        const SolveRecording &recording = *ui.main().session().recording();
        // The check window is built for step 1 of the solve's recording.
        owned = std::make_unique<TCheckForm>(recording.step(1), recording.cityCount(), recording.format(),
                                             score, kinds);
        shown = owned.get();
    } else if (window == u"class set") {
        owned = std::make_unique<TClassSetForm>(ui.state.settings, ui.dialogs, ui.state.random, ui.main());
        shown = owned.get();
    } else if (window == u"print font") {
        owned = std::make_unique<PrintFontDialog>(FontSpec{});
        shown = owned.get();
    }
    QVERIFY(shown);
    shown->show();
    // A window with no focusable control would pass the naming check with nothing checked, so at
    // least one is required.
    QVERIFY(!focusableControls(*shown).isEmpty());
    QStringList faults = namingFaults(*shown);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    // The check asks one question at a time, each with fields of its own.
    if (auto *check = qobject_cast<TCheckForm *>(shown)) {
        // Skipping moves on to the next question; the loop ends when there is no current question
        // or the form has closed.
        while (check->question() && check->isVisible()) {
            check->bbSkipClick();
            faults = namingFaults(*check);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        }
    }
    shown->hide();
}

void TestAccessibility::costFieldsSayMinimumAndMaximum()
{
    UiFixture ui;
    TPropsForm &props = ui.windows->propsForm();
    props.show();
    const QString low = nameOf(props.findChild<QWidget *>(QStringLiteral("nRandMin")));
    const QString high = nameOf(props.findChild<QWidget *>(QStringLiteral("nRandMax")));
    // Compared without regard to case on the start of the word, so any ending of it passes.
    QVERIFY2(low.contains(QStringLiteral("миним"), Qt::CaseInsensitive), qPrintable(low));
    QVERIFY2(high.contains(QStringLiteral("максим"), Qt::CaseInsensitive), qPrintable(high));
}

void TestAccessibility::gridCellsAnnounceTheirPlace()
{
    UiFixture ui;
    TTaskForm &editor = ui.editor();
    editor.show();
    // typeCell takes the column first and then the row: (3, 2) fills row 2, column 3, as the cell
    // names below read.
    QVERIFY(ui.typeCell(3, 2, QStringLiteral("14")));
    TCostGrid *grid = ui.grid();
    QAccessibleInterface *table = accessibleOf(grid);
    QVERIFY(table && table->tableInterface());
    auto cellName = [&](int row, int col) {
        // The names count rows and columns from 1 and the table interface from 0, hence the two
        // minus ones.
        QAccessibleInterface *cell = table->tableInterface()->cellAt(row - 1, col - 1);
        return cell ? cell->text(QAccessible::Name) : QString();
    };
    QVERIFY2(cellName(2, 3) == QStringLiteral("строка 2, столбец 3: 14"), qPrintable(cellName(2, 3)));
    // Row 2, column 2 lies on the diagonal, whose cell is named as forbidden rather than by a
    // number.
    QCOMPARE(cellName(2, 2), QStringLiteral("строка 2, столбец 2: запрещено"));
    // The open editor says where it is; its text is the value.
    auto *line = qobject_cast<QLineEdit *>(grid->indexWidget(grid->model()->index(1, 2)));
    QVERIFY(line);
    QCOMPARE(nameOf(line), QStringLiteral("строка 2, столбец 3"));
}

void TestAccessibility::searchTreeNodesAreTheTreesNodes()
{
    UiFixture ui;
    solveAndContinue(ui, test::NotProved);
    auto *window = ui.main().findChild<TSearchTreeForm *>();
    QVERIFY(window);
    QWidget *canvas = window->findChild<QWidget *>(QStringLiteral("Picture"));
    QAccessibleInterface *tree = accessibleOf(canvas);
    QVERIFY(tree);
    QCOMPARE(tree->role(), QAccessible::Tree);
    QStringList names;
    for (int i = 0; i < tree->childCount(); ++i) {
        // Each child must be a tree item whose parent is the tree and whose position comes back
        // from indexOfChild, so navigation works both up and down.
        QCOMPARE(tree->child(i)->role(), QAccessible::TreeItem);
        QCOMPARE(tree->child(i)->parent(), tree);
        QCOMPARE(tree->indexOfChild(tree->child(i)), i);
        names << tree->child(i)->text(QAccessible::Name);
    }
    // The first descent went through (1;3) and (2;1) to the tour of 18; the
    // continuation took up the exclusion of (1;3) and found 17. Each
    // subtree follows its node, the exclusion first, as drawn.
    const QStringList expected = {
        QStringLiteral("корень, граница 11"),
        QStringLiteral("исключено (1;3), граница 16"),
        QStringLiteral("исключено (4;3), граница 18, отсечено"),
        QStringLiteral("включено (4;3), граница 17"),
        QStringLiteral("исключено (1;4), граница 21, отсечено"),
        QStringLiteral("включено (1;4), граница 17, рекорд"),
        QStringLiteral("включено (1;3), граница 13"),
        QStringLiteral("исключено (2;1), граница 18, отсечено"),
        QStringLiteral("включено (2;1), граница 18, рекорд"),
    };
    QVERIFY2(names == expected, qPrintable(names.join(u'\n')));
    // The place of a node: its level, parent and children.
    QCOMPARE(tree->child(3)->text(QAccessible::Description),
             QStringLiteral("уровень 2; родитель: исключено (1;3), граница 16; потомки: исключено (1;4), "
                            "граница 21, отсечено; включено (1;4), граница 17, рекорд"));
    // There are as many accessible children as the session's search tree has nodes.
    QCOMPARE(static_cast<std::size_t>(tree->childCount()), ui.main().session().search()->tree.size());
}

void TestAccessibility::smallPictureTellsItsNodes()
{
    UiFixture ui;
    test::solve(ui, test::FourCities);
    QAccessibleInterface *picture = accessibleOf(&test::graphOf(ui.main()));
    QVERIFY(picture);
    QStringList names;
    for (int i = 0; i < picture->childCount(); ++i)
        names << picture->child(i)->text(QAccessible::Name) + QStringLiteral(" | ")
                     + picture->child(i)->text(QAccessible::Description);
    // Each entry is a node's name, a bar, then its description; the description gives the level,
    // the parent except at the root, and children only where the node has any.
    const QStringList expected = {
        QStringLiteral(
            "корень, граница 10 | уровень 0; потомки: исключено (3;2), граница 18; включено (3;2), "
            "граница 13, продолжено"),
        QStringLiteral("исключено (3;2), граница 18 | уровень 1; родитель: корень, граница 10"),
        QStringLiteral(
            "включено (3;2), граница 13, продолжено | уровень 1; родитель: корень, граница 10; потомки: "
            "исключено (1;3), граница 14; включено (1;3), граница 14, продолжено"),
        QStringLiteral(
            "исключено (1;3), граница 14 | уровень 2; родитель: включено (3;2), граница 13, продолжено"),
        QStringLiteral(
            "включено (1;3), граница 14, продолжено | уровень 2; родитель: включено (3;2), граница 13, "
            "продолжено"),
    };
    QVERIFY2(names == expected, qPrintable(names.join(u'\n')));
    // A replayed step shows, and tells, the nodes drawn by then.
    ui.main().mmFirstStepClick();
    QCOMPARE(picture->childCount(), 1);
    ui.main().mmLastStepClick();
    QCOMPARE(picture->childCount(), 5);
    // A new task clears the picture and its nodes.
    ui.runTaskCommand([&](QDialog &) { ui.click("bbCancel"); });
    test::solve(ui, test::NotProved);
    QCOMPARE(picture->child(0)->text(QAccessible::Name), QStringLiteral("корень, граница 11"));
}

// Under a dark desktop palette the texts' grounds are the palette's own,
// so its light text stays readable; the pictures keep their white.
void TestAccessibility::darkPaletteKeepsTextsReadable()
{
    // The application palette is kept so it can be set back after the checks.
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    // Base gets a colour of its own, distinct from Window and Button, so a match on it shows the
    // ground really comes from Base.
    const QColor ground(0x20, 0x20, 0x20);
    dark.setColor(QPalette::Base, ground);
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
    for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        dark.setColor(role, QColor(0xE0, 0xE0, 0xE0));
    QApplication::setPalette(dark);
    {
        UiFixture ui;
        test::solve(ui, test::FourCities);
        QTextEdit &log = test::resultsOf(ui.main());
        QCOMPARE(log.palette().color(QPalette::Base), ground);
        // Pixel (2, 2) of the graph's bitmap must stay white despite the dark Base.
        QCOMPARE(test::graphOf(ui.main()).bitmap().pixelColor(2, 2), QColor(Qt::white));

        // The editor's white area behind "Вариант:" and "Городов:".
        TTaskForm &editor = ui.editor();
        editor.show();
        QWidget *client = editor.findChild<QWidget *>(QStringLiteral("sClient"));
        QVERIFY(client);
        // The centre pixel of a grab of sClient is compared, which checks what is painted rather
        // than what the palette holds.
        QCOMPARE(client->grab().toImage().pixelColor(client->width() / 2, client->height() / 2), ground);
        editor.hide();

        TPropsForm &props = ui.windows->propsForm();
        props.show();
        auto *group = props.findChild<QWidget *>(QStringLiteral("gbRandom"));
        // The random group's Window role takes the Base colour, not the palette's Window colour.
        QCOMPARE(group->palette().color(QPalette::Window), ground);
        props.hide();
    }
    QApplication::setPalette(before);
}

void TestAccessibility::logSaysWhereTheBoldCellsAre_data()
{
    QTest::addColumn<bool>("detailed");
    // The log is solved once with plain tables and once with numbered ones; the description must
    // start the same way in both.
    QTest::newRow("plain tables") << false;
    QTest::newRow("numbered tables") << true;
}

// The chosen zero and the alternatives of each table, by the table's row
// and column, whether or not the log numbers them.
void TestAccessibility::logSaysWhereTheBoldCellsAre()
{
    QFETCH(bool, detailed);
    UiFixture ui;
    ui.state.settings.DetailedLog = detailed;
    test::solve(ui, test::NotProved);
    // The bold cells are read from the accessible description of the results view, listed step by
    // step.
    const QString said = test::resultsOf(ui.main()).accessibleDescription();
    QVERIFY2(said.startsWith(
                 QStringLiteral("Жирным выделены клетки. Шаг № 1: строка 1, столбец 3: *0; строка 3, "
                                "столбец 2: ^0; строка 3, столбец 4: ^0. Шаг № 2: строка 2, столбец 1: "
                                "*0; строка 3, столбец 2: ^0; строка 3, столбец 4: ^0; строка 4, "
                                "столбец 1: ^0. Шаг № 3:")),
             qPrintable(said));
    // A log without bold says nothing.
    QCOMPARE(BoldCellsText(LogText{{" Шаг № 1", "  ...    1"}, {}}), QString());
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
