// The windows speak English without clipping a word: every window, built
// offscreen with the English translation installed, gives each label,
// button, check box and menu title the room its text needs.
#include "ControlTexts.h"
#include "UiFixture.h"
#include "WindowParts.h"

#include "core/NullReporters.h"
#include "core/Search.h"
#include "core/SolveRecording.h"
#include "render/Language.h"
#include "support/Tasks.h"
#include "ui/windows/CheckForm.h"
#include "ui/windows/ClassSetForm.h"
#include "ui/windows/HelpWindow.h"
#include "ui/windows/PrintFontDialog.h"
#include "ui/windows/SearchTreeForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <functional>

using namespace vetrama;

namespace {

// Lays out what a change of text asked for, as the event loop would before
// the next painting.
void settle()
{
    // Posted layout requests go out first, so layouts recompute their children's geometry from the
    // new texts. The general pass then handles whatever that layout posted in turn, such as
    // resizes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
}

// Names the widget by its object name, or by its class when it has none. The text is quoted, then
// two numbers follow: what the text needs and what the widget gives. The check lambda passes
// widths here even when only the height overflowed.
QString described(const QWidget &widget, const QString &text, int needed, int given)
{
    return QStringLiteral("%1 \"%2\": needs %3, has %4")
        .arg(widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className())
                                           : widget.objectName(),
             text)
        .arg(needed)
        .arg(given);
}

// Whether widget shows in window itself, not in a dialog the window owns.
bool shownIn(const QWidget &widget, const QWidget &window)
{
    // Both conditions are needed. The window test drops controls of top-level dialogs parented to
    // the window. isVisibleTo drops controls that are hidden themselves or under a hidden
    // ancestor.
    return widget.window() == &window && widget.isVisibleTo(&window);
}

// The controls of window, as they are shown now, whose text does not fit
// them; empty when every text fits.
QStringList clippedTexts(QWidget &window)
{
    // Measuring runs after settling, so pending layout requests are applied first.
    settle();
    QStringList clipped;
    // A control fails when either dimension it needs exceeds its own. For example, a needed 80×20
    // in a 90×18 control fails on the height alone.
    const auto check = [&](const QWidget &widget, const QString &text, QSize needed) {
        if (needed.width() > widget.width() || needed.height() > widget.height())
            clipped << described(widget, text, needed.width(), widget.width());
    };
    for (QLabel *label : window.findChildren<QLabel *>()) {
        if (!shownIn(*label, window) || label->text().isEmpty())
            continue;
        // A wrapped label can always narrow its text, so only its height for the current width
        // matters. A text that wraps into three 15-pixel lines needs 45 and fails in a label 30
        // high.
        if (label->wordWrap()) {
            const int height = label->heightForWidth(label->width());
            if (height > label->height())
                clipped << described(*label, label->text(), height, label->height());
        } else {
            // An unwrapped label is judged by its minimum size hint rather than its size hint.
            check(*label, label->text(), label->minimumSizeHint());
        }
    }
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (!shownIn(*button, window) || button->text().isEmpty())
            continue;
        // Icon-only tool buttons show no text, so their text cannot be clipped.
        if (auto *tool = qobject_cast<QToolButton *>(button);
            tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            continue;
        // A push button's size hint asks for a minimum width beyond its
        // text; what must fit is its picture and text inside its frame.
        if (auto *push = qobject_cast<QPushButton *>(button)) {
            // The needed number in the message is the size hint's width, given for information
            // only. The verdict comes from pushButtonTextFits.
            if (!test::pushButtonTextFits(*push))
                clipped << described(*push, push->text(), push->sizeHint().width(), push->width());
            continue;
        }
        // Check boxes, radio buttons and tool buttons that show text are judged by their whole
        // size hint.
        check(*button, button->text(), button->sizeHint());
    }
    // The needed number reported is the plain advance of the edit's current text.
    for (QLineEdit *edit : window.findChildren<QLineEdit *>())
        if (shownIn(*edit, window) && !test::lineEditTextFits(*edit))
            clipped << described(*edit, edit->text(), edit->fontMetrics().horizontalAdvance(edit->text()),
                                 edit->width());
    // tableTextsClipped already yields one message per clipped cell, so they are appended as they
    // are.
    for (QTableView *table : window.findChildren<QTableView *>())
        if (shownIn(*table, window))
            clipped += test::tableTextsClipped(*table);
    for (QGroupBox *group : window.findChildren<QGroupBox *>())
        if (shownIn(*group, window))
            check(*group, group->title(), group->minimumSizeHint());
    // Only the combo box's current text is named in the message. To judge other choices, a caller
    // must select them and check again.
    for (QComboBox *combo : window.findChildren<QComboBox *>())
        if (shownIn(*combo, window))
            check(*combo, combo->currentText(), combo->minimumSizeHint());
    // A menu title or a tool bar's button that does not fit goes behind the
    // extension arrow.
    for (QMenuBar *bar : window.findChildren<QMenuBar *>()) {
        if (!shownIn(*bar, window))
            continue;
        for (QAction *action : bar->actions()) {
            // An empty action geometry means the title has no place on the bar at all. A geometry
            // partly outside the bar means it is cut off. Both count as hidden behind the
            // extension.
            const QRect place = bar->actionGeometry(action);
            if (action->isVisible() && (place.isEmpty() || !bar->rect().contains(place)))
                clipped << QStringLiteral("menu \"%1\" behind the extension").arg(action->text());
        }
    }
    for (QToolBar *bar : window.findChildren<QToolBar *>()) {
        if (!shownIn(*bar, window))
            continue;
        for (QAction *action : bar->actions()) {
            // A tool bar hides the widget of an action that does not fit. Actions without a widget
            // are skipped because shown is null.
            QWidget *shown = bar->widgetForAction(action);
            if (action->isVisible() && shown && !shown->isVisibleTo(&window))
                clipped << QStringLiteral("tool \"%1\" behind the extension").arg(action->text());
        }
    }
    return clipped;
}

// Each value names one data row of textsFit. SearchTreeEmpty and SearchTree select
// searchTree(false) and searchTree(true).
enum class Window {
    Main,
    TaskEditor,
    CheckYourself,
    ClassSet,
    SearchTreeEmpty,
    SearchTree,
    Help,
    PrintFont,
};

} // namespace

// Registering the type lets Window go into a test data column and come back out through QFETCH.
Q_DECLARE_METATYPE(Window)

class TestEnglishFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textsFit_data();
    void textsFit();

private:
    // Every state of the window worth looking at, each one's clipped texts.
    QStringList mainWindow();
    QStringList taskEditor();
    QStringList checkYourself();
    QStringList classSet();
    QStringList searchTree(bool withSearch);
    QStringList help();
    QStringList printFont();
};

void TestEnglishFit::initTestCase()
{
    // The English translation is installed once for the whole application, so every window built
    // by the later rows is measured in English.
    QVERIFY(
        InstallTranslations(*qApp, Language::English, QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    // The windows below are measured in English, not in their sources'
    // Russian.
    QCOMPARE(TMainForm::tr("&Файл"), QStringLiteral("&File"));
    QCOMPARE(TCheckForm::tr("Проверить"), QStringLiteral("Check"));
}

void TestEnglishFit::textsFit_data()
{
    QTest::addColumn<Window>("window");
    QTest::newRow("main window, a step of the replay shown") << Window::Main;
    QTest::newRow("task editor, 5 and 10 cities") << Window::TaskEditor;
    QTest::newRow("check yourself, every question") << Window::CheckYourself;
    QTest::newRow("class set") << Window::ClassSet;
    QTest::newRow("search tree, empty") << Window::SearchTreeEmpty;
    QTest::newRow("search tree, a search shown") << Window::SearchTree;
    QTest::newRow("help, the find bar open") << Window::Help;
    QTest::newRow("print font") << Window::PrintFont;
}

// The row's window is built, driven and measured by one helper. The helper returns every message
// as one list.
void TestEnglishFit::textsFit()
{
    QFETCH(Window, window);
    QStringList clipped;
    switch (window) {
    case Window::Main:
        clipped = mainWindow();
        break;
    case Window::TaskEditor:
        clipped = taskEditor();
        break;
    case Window::CheckYourself:
        clipped = checkYourself();
        break;
    case Window::ClassSet:
        clipped = classSet();
        break;
    case Window::SearchTreeEmpty:
        clipped = searchTree(false);
        break;
    case Window::SearchTree:
        clipped = searchTree(true);
        break;
    case Window::Help:
        clipped = help();
        break;
    case Window::PrintFont:
        clipped = printFont();
        break;
    }
    // All messages are reported together, one per line, so a single run lists every clipped text.
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
}

QStringList TestEnglishFit::mainWindow()
{
    UiFixture ui;
    TMainForm &main = ui.main();
    main.show();
    // The fixture's task is solved first, so the replay has steps to show.
    test::solve(ui, test::NotProved);
    const auto trigger = [&](const char *name) { main.findChild<QAction *>(QLatin1String(name))->trigger(); };
    // The replay's step and, the check turned off after an answer, the
    // score beside it.
    trigger("mmFirstStep");
    trigger("mmCheckYourself");
    // This script types 0 into the reduction box, clicks Check and accepts the dialog. This
    // answers the question that the later check-yourself trigger opens.
    ui.dialogs.modalScripts.push_back([](QDialog &dialog) {
        QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("nReduction")), QStringLiteral("0"));
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("bbCheck")), Qt::LeftButton);
        dialog.accept();
    });
    trigger("mmNextStep");
    trigger("mmCheckYourself");
    QStringList clipped;
    // Both labels must exist, be visible and contain " of ". That confirms they are shown and
    // speak English before their sizes are measured.
    for (const char *name : {"lbStep", "lbScore"}) {
        auto *label = main.findChild<QLabel *>(QLatin1String(name));
        if (!label || !label->isVisible() || !label->text().contains(QStringLiteral(" of ")))
            clipped << QStringLiteral("%1 is not shown in English").arg(QLatin1String(name));
    }
    return clipped + clippedTexts(main);
}

QStringList TestEnglishFit::taskEditor()
{
    UiFixture ui;
    // The failure stays in the list unless the callback runs and clears it. So an editor that
    // never opens is reported rather than passing empty.
    QStringList clipped{QStringLiteral("the editor was not shown")};
    ui.runTaskCommand([&](QDialog &dialog) {
        clipped.clear();
        // The cancel button reading Close shows the translation reached the editor.
        if (ui.button("bbCancel")->text() != QStringLiteral("Close"))
            clipped << QStringLiteral("the editor is not shown in English");
        // The widest variant number, and the grid filled at random.
        TUpDown *variant = ui.spin("udVariant");
        variant->setPosition(variant->maximum());
        ui.click("RandomBtn");
        clipped += clippedTexts(dialog);
        // The grid is checked at its first city count and again at MaxCities. Random filling after
        // the step fills the added cells as well.
        ui.stepCitiesTo(MaxCities);
        ui.click("RandomBtn");
        clipped += clippedTexts(dialog);
    });
    return clipped;
}

QStringList TestEnglishFit::checkYourself()
{
    // A task whose first step asks every kind of question.
    ProblemState problem = test::makeTask(
        {{test::inf, 8, 2, 3}, {5, test::inf, 2, 2}, {2, 3, test::inf, 4}, {7, 7, 3, test::inf}});
    SolverState solver;
    ClearSolverState(solver);
    NullReporters nothing;
    // The recorded solve gives step 1, whose questions the form asks. The number 4 passed to the
    // form matches the task's four cities.
    const RecordedSolve solved = RecordSolve(problem, solver, "1", NumberFormat{","}, nothing.reporters());
    CheckScore score;
    CheckKinds kinds;
    // Every kind of question is switched on, so the loop can meet each one.
    for (int k = 0; k < CheckQuestionCount; ++k)
        kinds[CheckQuestion(k)] = true;
    TCheckForm form(solved.recording.step(1), 4, NumberFormat{","}, score, kinds);
    form.show();

    QStringList clipped;
    QStringList asked;
    // The guard bounds the loop at one pass per question kind. The loop also ends early when the
    // form closes or has no question left.
    for (int guard = 0; guard < CheckQuestionCount && form.isVisible() && form.question(); ++guard) {
        asked << QString::number(int(*form.question()));
        clipped += clippedTexts(form);
        if (*form.question() == CheckQuestion::Reduction) {
            // A wrong answer: the verdict with its reason, and "Next".
            QTest::keyClicks(form.findChild<QLineEdit *>(QStringLiteral("nReduction")), QStringLiteral("0"));
            // The first click answers and should turn the button into Next, showing the verdict to
            // measure. The second click moves on to the next question.
            form.bbCheckClick();
            if (form.findChild<QPushButton *>(QStringLiteral("bbCheck"))->text() != QStringLiteral("Next"))
                clipped << QStringLiteral("no verdict for the answer");
            clipped += clippedTexts(form);
            form.bbCheckClick();
        } else {
            // Other questions are skipped unanswered, since only their asking screen is measured.
            form.bbSkipClick();
        }
    }
    // Only the count of questions asked is compared, not whether they differ. The message lists
    // the enum numbers that were asked.
    if (asked.size() != CheckQuestionCount)
        clipped << QStringLiteral("asked only %1").arg(asked.join(QStringLiteral(", ")));
    return clipped;
}

QStringList TestEnglishFit::classSet()
{
    AppState state;
    test::ScriptedDialogs dialogs;
    QWidget owner;
    // The owner widget is the form's parent and lives as long as the form.
    TClassSetForm form(state.settings, dialogs, state.random, owner);
    form.show();
    QStringList clipped = clippedTexts(form);
    // Each choice of the filter, the longest among them.
    auto *filter = form.findChild<QComboBox *>(QStringLiteral("cbFilter"));
    // Every filter choice is selected in turn and measured, since the shown choice changes the
    // combo box's text.
    for (int k = 0; k < filter->count(); ++k) {
        filter->setCurrentIndex(k);
        clipped += clippedTexts(form);
    }
    return clipped;
}

QStringList TestEnglishFit::searchTree(bool withSearch)
{
    test::ScriptedDialogs dialogs;
    TSearchTreeForm window(dialogs);
    if (withSearch) {
        NumberLabels labels;
        // This 4×4 task gives the tree a search to draw, titled Task 1. Without it the empty
        // window is measured.
        window.showSearch(SearchTask(test::makeTask({{test::inf, 2, 4, 4},
                                                     {9, test::inf, 10, 10},
                                                     {4, 3, test::inf, 10},
                                                     {5, 4, 8, test::inf}}),
                                     labels),
                          {}, QStringLiteral("Task 1"));
    }
    window.present();
    return clippedTexts(window);
}

QStringList TestEnglishFit::help()
{
    HelpWindowViewer viewer;
    viewer.showContents();
    HelpWindow *window = viewer.window();
    // A viewer that made no window yields one message instead of a crash on the calls below.
    if (!window)
        return {QStringLiteral("no help window")};
    window->findChild<QAction *>(QStringLiteral("helpFind"))->trigger();
    auto *text = window->findChild<QLineEdit *>(QStringLiteral("helpFindText"));
    // A search that finds nothing: its status shows.
    QTest::keyClicks(text, QStringLiteral("zzqqxx"));
    QTest::keyClick(text, Qt::Key_Return);
    QStringList clipped = clippedTexts(*window);
    if (!window->findChild<QLabel *>(QStringLiteral("helpFindStatus"))->isVisible())
        clipped << QStringLiteral("no status of the search");
    return clipped;
}

QStringList TestEnglishFit::printFont()
{
    // The dialog is built for one fixed font spec, shown, and measured once as it stands.
    PrintFontDialog dialog(FontSpec{"Liberation Mono", -12, 0, 0});
    dialog.show();
    return clippedTexts(dialog);
}

// QTEST_MAIN supplies main, which creates the application and runs every slot of the test object.
QTEST_MAIN(TestEnglishFit)
#include "tst_englishfit.moc"
