/*
 * The tests check that a dialog which builds its controls late ends up the same as one built at
 * construction. builtWhenFirstShown makes a second, at-once copy from the same AppState. It then
 * opens the program's own copy through the main window's menu handler. A scripted modal records
 * each copy's position, size and partsOf lines, and the two records must match. builtWhenAskedFor
 * gets each dialog through the ProgramWindows accessors and expects it built but still hidden.
 * Which picks the dialog for each data row, and every helper below switches on it.
 */
#include "support/ScriptedDialogs.h"
#include "ui/app/Application.h"
#include "ui/windows/AboutForm.h"
#include "ui/windows/MainForm.h"
#include "ui/windows/PropsForm.h"
#include "ui/windows/TaskForm.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace vetrama;

namespace {

// Each data row carries one of these values, and objectNameOf, builtAtOnce and openFromMainWindow
// each map it to the matching dialog.
enum class Which { TaskEditor, Parameters, About };

// What one scripted modal saw of a dialog while it was exec'd; the deferred and reference records
// are compared field by field.
struct Shown
{
    QPoint pos;
    QSize size;
    QStringList parts;
};

// Every named control of the dialog as it is drawn: its class, place,
// text, font and picture.
QStringList partsOf(const QWidget &dialog)
{
    QStringList parts;
    for (const QWidget *widget : dialog.findChildren<QWidget *>()) {
        // Unnamed children are left out, so only the named controls have to line up between the
        // two copies.
        if (widget->objectName().isEmpty())
            continue;
        // Controls that are not a label, button, line edit or group box keep an empty text and a
        // default, invalid picture size.
        QString text;
        QSize picture;
        if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            text = label->text();
            picture = label->pixmap().size();
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            text = button->text();
            picture = button->icon().actualSize(button->iconSize());
        } else if (const auto *edit = qobject_cast<const QLineEdit *>(widget)) {
            text = edit->text();
        } else if (const auto *group = qobject_cast<const QGroupBox *>(widget)) {
            text = group->title();
        }
        const QRect place = widget->geometry();
        const QFontInfo font = widget->fontInfo();
        // The three-string arg call fills %7, %8 and %9 in one pass, so a control text holding a %
        // marker is not replaced by the later arg calls.
        parts << QStringLiteral("%1 %2 %3,%4 %5x%6 %7 [%8] %9 %10px%11 %12x%13")
                     .arg(QLatin1String(widget->metaObject()->className()), widget->objectName())
                     .arg(place.x())
                     .arg(place.y())
                     .arg(place.width())
                     .arg(place.height())
                     .arg(widget->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"), text,
                          font.family())
                     .arg(font.pixelSize())
                     .arg(font.bold() ? QStringLiteral(" bold") : QString())
                     .arg(picture.width())
                     .arg(picture.height());
    }
    return parts;
}

const char *objectNameOf(Which which)
{
    switch (which) {
    case Which::TaskEditor:
        return "TaskForm";
    case Which::Parameters:
        return "PropsForm";
    case Which::About:
        return "AboutForm";
    }
    return "";
}

} // namespace

// Registering Which lets QTest data columns hold it.
Q_DECLARE_METATYPE(Which)

// The program's three dialogs exist from start-up but make their controls,
// pictures and fonts only when first shown; shown, they look exactly as a
// dialog that made them at once.
class TestDialogBuilding : public QObject
{
    Q_OBJECT

private slots:
    void builtWhenFirstShown_data();
    void builtWhenFirstShown();
    // Reuses the three rows, so each dialog is checked both ways.
    void builtWhenAskedFor_data() { builtWhenFirstShown_data(); }
    void builtWhenAskedFor();

private:
    // windows is declared last so that state and dialogs are already constructed when its
    // initializer takes them.
    struct Program
    {
        AppState state;
        test::ScriptedDialogs dialogs;
        ProgramWindows windows{state, dialogs};
    };

    // Builds a separate copy straight from the same state and services the program's own dialog
    // uses; the test expects it to be built right after construction.
    static std::unique_ptr<FlatDialog> builtAtOnce(Which which, Program &program)
    {
        TMainForm &main = program.windows.mainForm();
        switch (which) {
        case Which::TaskEditor:
            return std::make_unique<TTaskForm>(&main, program.state.problem, program.state.settings,
                                               program.state.random, program.dialogs,
                                               program.state.recentTasks);
        case Which::Parameters:
            return std::make_unique<TPropsForm>(program.state.settings, program.dialogs, main);
        case Which::About:
            return std::make_unique<TAboutForm>(main);
        }
        return nullptr;
    }

    static void openFromMainWindow(Which which, TMainForm &main)
    {
        switch (which) {
        case Which::TaskEditor:
            main.mmTaskClick();
            break;
        case Which::Parameters:
            main.mmParametersClick();
            break;
        case Which::About:
            main.mmAboutClick();
            break;
        }
    }

    static void recordShowing(test::ScriptedDialogs &dialogs, Shown &shown)
    {
        // The lambda keeps shown by reference, so the Shown must outlive the exec; reject ends the
        // modal so the caller continues.
        dialogs.modalScripts.push_back([&shown](QDialog &dialog) {
            shown = {dialog.pos(), dialog.size(), partsOf(dialog)};
            dialog.reject();
        });
    }
};

void TestDialogBuilding::builtWhenFirstShown_data()
{
    QTest::addColumn<Which>("which");

    QTest::newRow("task editor") << Which::TaskEditor;
    QTest::newRow("parameters") << Which::Parameters;
    QTest::newRow("about") << Which::About;
}

void TestDialogBuilding::builtWhenFirstShown()
{
    QFETCH(Which, which);
    Program program;
    TMainForm &main = program.windows.mainForm();
    // Made beside the program's own, over the main window as it is then.
    const std::unique_ptr<FlatDialog> atOnce = builtAtOnce(which, program);
    QVERIFY(atOnce->isBuilt());
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    auto *dialog = main.findChild<FlatDialog *>(QLatin1String(objectNameOf(which)));
    QVERIFY(dialog);
    // Before the first show the program's copy has no child widgets at all.
    QVERIFY(!dialog->isBuilt());
    QVERIFY(dialog->findChildren<QWidget *>().isEmpty());

    Shown deferred;
    recordShowing(program.dialogs, deferred);
    openFromMainWindow(which, main);
    // Exactly one modal ran, and it was the program's existing dialog rather than a newly made
    // one.
    QCOMPARE(program.dialogs.modals.size(), std::size_t{1});
    QCOMPARE(program.dialogs.modals.back(), static_cast<QDialog *>(dialog));
    QVERIFY(dialog->isBuilt());
    QVERIFY(!deferred.parts.isEmpty());

    Shown reference;
    recordShowing(program.dialogs, reference);
    // The reference goes through the same scripted exec path, so both records come from identical
    // modal handling.
    program.dialogs.execModal(*atOnce);
    QCOMPARE(deferred.size, reference.size);
    // An equal position shows that late building places the dialog where the at-once copy goes.
    QCOMPARE(deferred.pos, reference.pos);
    QCOMPARE(deferred.parts, reference.parts);
}

void TestDialogBuilding::builtWhenAskedFor()
{
    // Code that reaches into a dialog before it was ever shown gets it
    // with its controls.
    QFETCH(Which, which);
    Program program;
    auto *dialog = program.windows.mainForm().findChild<FlatDialog *>(QLatin1String(objectNameOf(which)));
    QVERIFY(dialog);
    QVERIFY(!dialog->isBuilt());

    FlatDialog *handedOut = nullptr;
    // Each accessor must build the dialog; finding one of its named controls proves the children
    // now exist.
    switch (which) {
    case Which::TaskEditor:
        handedOut = &program.windows.taskForm();
        QVERIFY(handedOut->findChild<QLineEdit *>(QStringLiteral("nCities")));
        break;
    case Which::Parameters:
        handedOut = &program.windows.propsForm();
        QVERIFY(handedOut->findChild<QLineEdit *>(QStringLiteral("nRandMin")));
        break;
    case Which::About:
        handedOut = &program.windows.aboutForm();
        QVERIFY(handedOut->findChild<QLabel *>(QStringLiteral("lAbout")));
        break;
    }
    QCOMPARE(handedOut, dialog);
    QVERIFY(dialog->isBuilt());
    // Building through an accessor does not show the dialog.
    QVERIFY(!dialog->isVisible());
}

QTEST_MAIN(TestDialogBuilding)
#include "tst_dialogbuilding.moc"
