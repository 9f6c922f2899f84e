/*
 * Drives the parameters dialog TPropsForm through QTest, with fresh Settings and a ScriptedDialogs
 * double for each test. It then reads the results back from the Settings the form edits and from
 * the messages, modal scripts and help requests the double records. Each test shows the form over
 * a plain main widget, finds its controls by object name through child(), types into or clicks
 * them, and checks what OK, Cancel, Escape or Return leave stored. Several tests reset the field
 * under test in a copy of the settings and compare the copy with Settings{}, to show an edit
 * touched nothing else; this relies on init resetting the settings first.
 */
#include "io/Settings.h"
#include "support/Rules.h"
#include "support/ScriptedDialogs.h"
#include "ui/windows/PropsForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <memory>

using namespace vetrama;
using namespace vetrama::test;

// Declared at global scope, as Q_DECLARE_METATYPE requires, so that FontSpec can be a QTest data
// column in fontDialog_data.
Q_DECLARE_METATYPE(vetrama::FontSpec)

namespace {

// The space Qt's styles leave between a push button's picture and its text.
constexpr int IconTextGap = 4;

// How a script leaves the font dialog.
enum class FontExit {
    // OkButton and CancelButton click the outer dialog's button box, while EnterInList and
    // EscapeInList send their key to the font dialog's first list view.
    OkButton,
    EnterInList,
    EscapeInList,
    CancelButton,
};

// Spells a FontSpec out for a failure message; the colour is printed in hex padded to at least six
// digits, so 0x008000 prints as 008000, and a longer value prints whole.
QString describe(const FontSpec &font)
{
    return QStringLiteral("%1, %2, colour %3, style %4")
        .arg(QString::fromStdString(font.name))
        .arg(font.height)
        .arg(font.colour, 6, 16, QLatin1Char('0'))
        .arg(font.style);
}

} // namespace

// Placed after the anonymous namespace closes because the macro must stand at global scope; these
// types are data columns of fontDialog, language and rules.
Q_DECLARE_METATYPE(FontExit)
Q_DECLARE_METATYPE(vetrama::LanguageChoice)
Q_DECLARE_METATYPE(vetrama::BranchRules)

class TestProps : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and again before each data row, so every row starts from
    // default settings and an empty dialog record.
    void init();
    // Runs after every test function and data row, undoing what init built.
    void cleanup();

    // Each slot with a _data twin runs once per row of that table.
    void firstShowing_data();
    void firstShowing();
    void laterShowingsRefillAndKeepPlace();
    void validOk();
    void minimumAboveMaximumRefused();
    void partialApplyThenCancel();
    void conversionMessages_data();
    void conversionMessages();
    void fontDialog_data();
    void fontDialog();
    void textsFit();
    void rules_data();
    void rules();
    void ruleRowsNamedAndReachable();
    void language_data();
    void language();
    void languageRowNamedAndReachable();
    void hintsGoToTheLabel();
    void contextHelp();

private:
    // Finds a named child anywhere under the form; qFatal ends the whole run and names the child,
    // so a renamed or missing control stops the run at once instead of handing a null pointer to
    // the caller.
    template<typename T>
    T *child(const char *name) const
    {
        T *found = m_form->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no child %s", name);
        return found;
    }

    // On failure, QVERIFY inside a helper records the failure but only returns from the helper, so
    // the calling test carries on.
    void showForm()
    {
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    // Stands in for the main window; the form is built over it, and firstShowing expects the form
    // centred on its geometry.
    std::unique_ptr<QWidget> m_main;
    // Read by the form when it is shown and written on OK; reset in init so the comparisons with
    // Settings{} hold.
    Settings m_settings;
    // Records every message, modal dialog and help request the form raises, and runs the queued
    // modalScripts on modal dialogs in place of a user.
    ScriptedDialogs m_dialogs;
    // Built over m_settings, m_dialogs and *m_main; it is declared last and reset first in
    // cleanup, so it never outlives them.
    std::unique_ptr<TPropsForm> m_form;
};

void TestProps::init()
{
    m_main = std::make_unique<QWidget>();
    // The same bounds as the first row of firstShowing_data.
    m_main->setGeometry(100, 80, 589, 460);
    // Assigned fresh for each test, because the fixture object lives across all of them.
    m_settings = Settings{};
    m_dialogs = ScriptedDialogs{};
    // Made only after the settings and dialogs are reset, since the form is handed references to
    // them.
    m_form = std::make_unique<TPropsForm>(m_settings, m_dialogs, *m_main);
}

void TestProps::cleanup()
{
    // The form goes before the main widget it was built over.
    m_form.reset();
    m_main.reset();
}

void TestProps::firstShowing_data()
{
    QTest::addColumn<QRect>("mainBounds");
    QTest::addColumn<QPoint>("expected");

    // 100 + (589 - 456) / 2 = 166, and 80 + (460 - 168) / 2 = 226 at the
    // dialog's designed height, which a hint that needs a third line at
    // the system's face makes taller.
    QTest::newRow("over the main window") << QRect(100, 80, 589, 460) << QPoint(166, 226);
    // Negative coordinates are raised to 0.
    QTest::newRow("main window off the top-left") << QRect(-300, -200, 589, 460) << QPoint(0, 0);
}

void TestProps::firstShowing()
{
    QFETCH(QRect, mainBounds);
    QFETCH(QPoint, expected);
    // These size checks guard the centring sums in the data rows, which assume a width of 456 and
    // a height of at least 168.
    QCOMPARE(m_form->width(), 456);
    QVERIFY(m_form->height() >= 168);
    // Taller than 168, the form moves up by half the extra height, rounded up: at a height of 183
    // that is (183 - 168 + 1) / 2 = 8, so 226 becomes 218. A clamped 0 is left alone, as in the
    // second row, where -300 + 66 and -200 + 146 are both negative.
    if (expected.y() > 0)
        expected.ry() -= (m_form->height() - 168 + 1) / 2;
    m_main->setGeometry(mainBounds);
    // RandMin, RandMax and PrintOffset differ from the defaults seen elsewhere in this file (1, 10
    // and 100), so the edits can show them only if the form reads the settings on showing.
    m_settings.RandMin = -4;
    m_settings.RandMax = 25;
    m_settings.PrintOffset = 65535;
    m_settings.SavePosition = false;

    showForm();
    QCOMPARE(m_form->pos(), expected);
    // OK has focus on showing and is also the default button, so Return accepts at once.
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>("bbOK"));
    // The texts of the layout never appear: the settings fill the edits.
    QCOMPARE(child<QLineEdit>("nRandMin")->text(), QStringLiteral("-4"));
    QCOMPARE(child<QLineEdit>("nRandMax")->text(), QStringLiteral("25"));
    QCOMPARE(child<QLineEdit>("nPrintOffset")->text(), QStringLiteral("65535"));
    QCOMPARE(child<QCheckBox>("cbSavePos")->isChecked(), false);
    QVERIFY(child<QPushButton>("bbOK")->isDefault());
}

void TestProps::laterShowingsRefillAndKeepPlace()
{
    showForm();
    // Text typed and then cancelled must not survive to the next showing.
    child<QLineEdit>("nRandMin")->setText(QStringLiteral("abandoned"));
    // A dialog the user moved keeps its place: later showings do not centre again on the main
    // window, which is moved below to prove it.
    m_form->move(30, 40);
    QTest::mouseClick(child<QPushButton>("bbCancel"), Qt::LeftButton);
    QVERIFY(!m_form->isVisible());
    QCOMPARE(m_form->result(), int(QDialog::Rejected));

    m_main->move(400, 300);
    m_settings.RandMin = 3;
    showForm();
    QCOMPARE(m_form->pos(), QPoint(30, 40));
    QCOMPARE(child<QLineEdit>("nRandMin")->text(), QStringLiteral("3"));
}

void TestProps::validOk()
{
    showForm();
    child<QLineEdit>("nRandMin")->setText(QStringLiteral("-3"));
    child<QLineEdit>("nRandMax")->setText(QStringLiteral("-3"));
    // The test expects -1 to be accepted and read back as 65535 when the stored offset is taken as
    // an int.
    child<QLineEdit>("nPrintOffset")->setText(QStringLiteral("-1"));
    child<QCheckBox>("cbSavePos")->setChecked(false);
    QTest::mouseClick(child<QPushButton>("bbOK"), Qt::LeftButton);

    QVERIFY(!m_form->isVisible());
    QCOMPARE(m_form->result(), int(QDialog::Accepted));
    // No message at all, since a minimum equal to the maximum is a valid range.
    QVERIFY(m_dialogs.messages.empty());
    QCOMPARE(m_settings.RandMin, -3);
    QCOMPARE(m_settings.RandMax, -3);
    QCOMPARE(int(m_settings.PrintOffset), 65535);
    QCOMPARE(m_settings.SavePosition, false);
}

// A range the random fill cannot draw from is refused where it was typed,
// and nothing of it is kept.
void TestProps::minimumAboveMaximumRefused()
{
    showForm();
    // 20 above 10: both values convert, so only the range check can refuse them.
    child<QLineEdit>("nRandMin")->setText(QStringLiteral("20"));
    child<QLineEdit>("nRandMax")->setText(QStringLiteral("10"));
    QTest::mouseClick(child<QPushButton>("bbOK"), Qt::LeftButton);

    QVERIFY(m_form->isVisible());
    // Exactly one message, and the form stays open for correction.
    QCOMPARE(m_dialogs.messages.size(), std::size_t(1));
    QCOMPARE(m_dialogs.messages[0].caption, QStringLiteral("Error"));
    QCOMPARE(m_dialogs.messages[0].text, QStringLiteral("Минимум случайных значений больше максимума."));
    // Both keep their defaults, 1 and 10; the 20 that converted is not stored on its own.
    QCOMPARE(m_settings.RandMin, 1);
    QCOMPARE(m_settings.RandMax, 10);
    // Focus returns to the minimum's edit, where the bad range was typed.
    QCOMPARE(m_form->focusWidget(), child<QLineEdit>("nRandMin"));

    // With 5 to 10 the range now passes, and both fields are stored together.
    child<QLineEdit>("nRandMin")->setText(QStringLiteral("5"));
    QTest::mouseClick(child<QPushButton>("bbOK"), Qt::LeftButton);
    QVERIFY(!m_form->isVisible());
    QCOMPARE(m_settings.RandMin, 5);
    QCOMPARE(m_settings.RandMax, 10);
}

void TestProps::partialApplyThenCancel()
{
    showForm();
    child<QLineEdit>("nRandMin")->setText(QStringLiteral("7"));
    // The maximum fails to convert; the minimum before it is stored and the offset after it is
    // not.
    child<QLineEdit>("nRandMax")->setText(QStringLiteral("abc"));
    child<QLineEdit>("nPrintOffset")->setText(QStringLiteral("250"));
    child<QCheckBox>("cbSavePos")->setChecked(false);
    QTest::mouseClick(child<QPushButton>("bbOK"), Qt::LeftButton);

    // 7 reached the settings before the maximum failed; RandMax stays 10 and PrintOffset stays
    // 100.
    QCOMPARE(m_settings.RandMin, 7);
    QCOMPARE(m_settings.RandMax, 10);
    QCOMPARE(int(m_settings.PrintOffset), 100);
    QCOMPARE(m_settings.SavePosition, false);
    QCOMPARE(m_dialogs.messages.size(), std::size_t(1));
    // The failure is a BadInput message that names the field by its label, «Максимум», and quotes
    // the text typed.
    QCOMPARE(m_dialogs.messages[0].kind, MessageKind::BadInput);
    QCOMPARE(m_dialogs.messages[0].caption, QStringLiteral("Error"));
    QCOMPARE(m_dialogs.messages[0].text,
             QStringLiteral("Ошибка в поле «Максимум»: 'abc' не является допустимым целым числом"));
    QVERIFY(m_form->isVisible());

    // Escape cancels the dialog but does not roll back the minimum already stored.
    QTest::keyClick(m_form.get(), Qt::Key_Escape);
    QVERIFY(!m_form->isVisible());
    QCOMPARE(m_form->result(), int(QDialog::Rejected));
    QCOMPARE(m_settings.RandMin, 7);
    QCOMPARE(m_settings.SavePosition, false);
    QCOMPARE(m_settings.RandMax, 10);
}

void TestProps::conversionMessages_data()
{
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<QString>("offset");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("randMin");

    // The field named by its label.
    QTest::newRow("empty minimum") << ""
                                   << "x"
                                   << "y"
                                   << "Ошибка в поле «Минимум»: '' не является допустимым целым числом" << 1;
    // 2147483648 is one more than the largest 32-bit int, so it fails like any other text.
    QTest::newRow("out of range")
        << "2147483648"
        << "5"
        << "5"
        << "Ошибка в поле «Минимум»: '2147483648' не является допустимым целым числом" << 1;
    // Minimum 2 and maximum 5 are stored before the offset fails, which is why randMin is 2 here
    // rather than the default 1.
    QTest::newRow("fraction offset")
        << "2"
        << "5"
        << "1.5"
        << "Ошибка в поле «Левый отступ»: '1.5' не является допустимым целым числом" << 2;
}

void TestProps::conversionMessages()
{
    QFETCH(QString, minimum);
    QFETCH(QString, maximum);
    QFETCH(QString, offset);
    QFETCH(QString, message);
    QFETCH(int, randMin);

    showForm();
    child<QLineEdit>("nRandMin")->setText(minimum);
    child<QLineEdit>("nRandMax")->setText(maximum);
    child<QLineEdit>("nPrintOffset")->setText(offset);
    // Return in an edit reaches the default OK button, as a click on it would.
    QTest::keyClick(child<QLineEdit>("nPrintOffset"), Qt::Key_Return);

    // Only the first failure is reported.
    QCOMPARE(m_dialogs.messages.size(), std::size_t(1));
    // In the empty-minimum row the maximum 'x' and the offset 'y' are bad too, yet the one message
    // is about the minimum.
    QCOMPARE(m_dialogs.messages[0].text, message);
    QCOMPARE(m_settings.RandMin, randMin);
    // No row stores the offset: either it fails itself or an earlier field stops the apply.
    QCOMPARE(int(m_settings.PrintOffset), 100);
    QVERIFY(m_form->isVisible());
}

void TestProps::fontDialog_data()
{
    QTest::addColumn<FontSpec>("current");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<FontExit>("exit");
    QTest::addColumn<FontSpec>("stored");

    const FontSpec courier; // Courier New, 9 points, black
    // A face record unlike the default, whose height, colour and bold style must pass through the
    // dialog untouched when nothing is changed.
    const FontSpec own{"Courier New", -13, 0x80000008u, FontBold};
    // Courier New is drawn with whatever stands in for it; taking the
    // dialog's answer unchanged stores the stored face and size again.
    QTest::newRow("OK untouched") << courier << QString() << 0 << QString() << FontExit::OkButton << courier;
    QTest::newRow("Enter in the list, untouched")
        << courier << QString() << 0 << QString() << FontExit::EnterInList << courier;
    QTest::newRow("OK untouched, own colour, bold, 9.75 points")
        << own << QString() << 0 << QString() << FontExit::OkButton << own;
    // Changing only the colour, chosen by its name in the box, keeps the face and sets the colour.
    QTest::newRow("colour changed") << courier << QString() << 0 << QStringLiteral("Зеленый")
                                    << FontExit::OkButton << FontSpec{"Courier New", -12, 0x008000u, 0};
    QTest::newRow("face changed") << courier << QStringLiteral("Liberation Serif") << 0 << QString()
                                  << FontExit::OkButton << FontSpec{"Liberation Serif", -12, 0, 0};
    // The test expects 12 points to be stored as a height of -16.
    QTest::newRow("size changed") << courier << QString() << 12 << QString() << FontExit::OkButton
                                  << FontSpec{"Courier New", -16, 0, 0};
    // Escape throws away face, size and colour changes alike, and the font that was stored stays.
    QTest::newRow("Escape after changes") << courier << QStringLiteral("Liberation Serif") << 12
                                          << QStringLiteral("Зеленый") << FontExit::EscapeInList << courier;
    QTest::newRow("Cancel after changes") << own << QStringLiteral("Liberation Serif") << 0
                                          << QStringLiteral("Красный") << FontExit::CancelButton << own;
}

void TestProps::fontDialog()
{
    QFETCH(FontSpec, current);
    QFETCH(QString, face);
    QFETCH(int, points);
    QFETCH(QString, colour);
    QFETCH(FontExit, exit);
    QFETCH(FontSpec, stored);
    m_settings.PrintFont = current;
    showForm();

    // Set by the script; it stays false if the script returns early because a part of the dialog
    // was not found.
    bool endedWithTheDialog = false;
    // Queued before the click; the double runs it on the modal dialog the form opens.
    m_dialogs.modalScripts.push_back([&](QDialog &dialog) {
        auto *lists = dialog.findChild<QFontDialog *>();
        auto *colours = dialog.findChild<QComboBox *>(QStringLiteral("fontColour"));
        auto *buttons = dialog.findChild<QDialogButtonBox *>();
        // The font dialog's list views; the Enter and Escape exits use the first one.
        const QList<QListView *> views = lists ? lists->findChildren<QListView *>() : QList<QListView *>();
        // If any part is missing, the script ends without closing the dialog, and the test then
        // fails on endedWithTheDialog.
        if (!lists || !colours || !buttons || views.isEmpty())
            return;
        // Starts from the font the dialog opened with, so an empty face or zero points leaves that
        // part as it was.
        QFont font = lists->currentFont();
        if (!face.isEmpty())
            font.setFamily(face);
        if (points != 0)
            font.setPointSize(points);
        lists->setCurrentFont(font);
        if (!colour.isEmpty())
            colours->setCurrentIndex(colours->findText(colour));
        switch (exit) {
        case FontExit::OkButton:
            buttons->button(QDialogButtonBox::Ok)->click();
            break;
        case FontExit::EnterInList:
            QTest::keyClick(views.front(), Qt::Key_Return);
            break;
        case FontExit::EscapeInList:
            QTest::keyClick(views.front(), Qt::Key_Escape);
            break;
        case FontExit::CancelButton:
            buttons->button(QDialogButtonBox::Cancel)->click();
            break;
        }
        // The keys end the whole dialog, not only its font lists.
        endedWithTheDialog = !dialog.isVisible() && lists->isVisibleTo(&dialog);
    });
    // Opens the font dialog modally; the queued script works it and closes it during this click.
    QTest::mouseClick(child<QPushButton>("bbFont"), Qt::LeftButton);

    // Exactly one modal, recorded under the object name FontDlg.
    QCOMPARE(m_dialogs.modals.size(), std::size_t(1));
    QCOMPARE(m_dialogs.modalNames[0], QStringLiteral("FontDlg"));
    QVERIFY(endedWithTheDialog);
    // On failure, the message shows the stored font through describe.
    QVERIFY2(m_settings.PrintFont == stored, qPrintable(describe(m_settings.PrintFont)));
    // The rest of the settings is untouched, and cancelling the parameters
    // dialog afterwards does not undo the font.
    Settings others = m_settings;
    // Only the font is reset to its default, so the comparison checks every other field.
    others.PrintFont = Settings{}.PrintFont;
    QVERIFY(others == Settings{});
    QVERIFY(m_form->isVisible());
    // Cancelling the parameters dialog afterwards must leave the font from the font dialog stored.
    QTest::mouseClick(child<QPushButton>("bbCancel"), Qt::LeftButton);
    QVERIFY(m_settings.PrintFont == stored);
}

// Every text of the dialog shows whole in the face the system gives it: no
// control is narrower than its text needs, none runs past the dialog, and
// no label reaches under the edit beside it.
void TestProps::textsFit()
{
    showForm();
    const QRect dialog = m_form->rect();
    // Maps a widget's rectangle into the form's coordinates, since geometry() is relative to the
    // widget's own parent.
    const auto inDialog = [&](const QWidget *widget) {
        return QRect(widget->mapTo(m_form.get(), QPoint(0, 0)), widget->size());
    };
    for (const QLabel *label : m_form->findChildren<QLabel *>()) {
        // Empty labels have nothing to fit, and word-wrapped ones grow in height rather than
        // width; lHint, which wraps, is checked below.
        if (label->text().isEmpty() || label->wordWrap())
            continue;
        QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->objectName()));
        QVERIFY2(label->fontMetrics().height() <= label->height(), qPrintable(label->objectName()));
        // right() is the last pixel column, so right() below width() keeps the label inside its
        // parent.
        QVERIFY2(label->geometry().right() < label->parentWidget()->width(), qPrintable(label->objectName()));
        // Every edit that shares the label's parent must be clear of it.
        for (const QLineEdit *edit : label->parentWidget()->findChildren<QLineEdit *>()) {
            QVERIFY2(!label->geometry().intersects(edit->geometry()),
                     qPrintable(label->objectName() + QStringLiteral(" under ") + edit->objectName()));
            // right() below width() - 1 leaves at least the parent's last pixel column clear.
            QVERIFY2(edit->geometry().right() < edit->parentWidget()->width() - 1,
                     qPrintable(edit->objectName()));
        }
    }
    for (const QAbstractButton *button : m_form->findChildren<QAbstractButton *>()) {
        if (button->text().isEmpty())
            continue;
        QVERIFY2(dialog.contains(inDialog(button)), qPrintable(button->objectName()));
        if (const auto *push = qobject_cast<const QPushButton *>(button)) {
            // A push button's size hint asks for a minimum width and wide
            // margins; what must fit is the picture and the text, centred
            // in the button's contents.
            QStyleOptionButton option;
            // The option is filled as the button fills it when it draws itself, default-button
            // frame included, so the contents rectangle matches the one on screen.
            option.initFrom(push);
            option.text = push->text();
            option.icon = push->icon();
            option.iconSize = push->iconSize();
            if (push->isDefault())
                option.features |= QStyleOptionButton::DefaultButton;
            const QRect contents
                = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
            // Picture width, the style's gap and the text's advance: a 16-pixel icon and a
            // 60-pixel text need 16 + 4 + 60 = 80 pixels of contents.
            const int label = push->iconSize().width() + IconTextGap
                              + push->fontMetrics().horizontalAdvance(push->text());
            QVERIFY2(label <= contents.width(), qPrintable(push->objectName()));
            QVERIFY2(push->fontMetrics().height() <= contents.height(), qPrintable(push->objectName()));
            continue;
        }
        // Every other button, such as a check box or tool button, must be at least its size hint
        // in both directions.
        QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->objectName()));
        QVERIFY2(button->sizeHint().height() <= button->height(), qPrintable(button->objectName()));
    }
    // The check box stays on the white area, inside its outline, and is
    // white itself.
    const auto *cbSavePos = child<QCheckBox>("cbSavePos");
    // sClient is shrunk by one pixel on each side to leave its outline out of the white area.
    const QRect white = child<QWidget>("sClient")->geometry().adjusted(1, 1, -1, -1);
    QVERIFY(white.contains(cbSavePos->geometry()));
    const QImage drawn = m_form->grab().toImage();
    // grab() renders at the device pixel ratio, so widget coordinates are scaled before sampling;
    // at ratio 2 the corner (10, 20) is read at (20, 40).
    const qreal ratio = drawn.devicePixelRatio();
    for (const QPoint corner : {cbSavePos->geometry().topLeft(), cbSavePos->geometry().bottomRight()})
        QCOMPARE(drawn.pixelColor(corner * ratio), QColor(Qt::white));
    for (const QGroupBox *box : m_form->findChildren<QGroupBox *>()) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        // Both label and frame are asked for, so the style lays the title out as it does when
        // painting.
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect title
            = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        QVERIFY2(title.width() >= box->fontMetrics().horizontalAdvance(box->title()),
                 qPrintable(box->title()));
        QVERIFY2(title.right() < box->width(), qPrintable(box->title()));
    }
    // The hint label holds the longest hint of any control whole.
    auto *lHint = child<QLabel>("lHint");
    // lHint must wrap, so a long hint takes more lines rather than more width.
    QVERIFY(lHint->wordWrap());
    QVERIFY(dialog.contains(lHint->geometry()));
    for (const QWidget *control : m_form->findChildren<QWidget *>()) {
        if (control->statusTip().isEmpty())
            continue;
        // Each status tip in turn goes into the label, and the height it needs at the label's
        // current width must fit the height it has.
        lHint->setText(control->statusTip());
        QVERIFY2(lHint->heightForWidth(lHint->width()) <= lHint->height(), qPrintable(control->statusTip()));
    }
    // The buttons' strip reaches the dialog's bottom.
    QCOMPARE(child<QWidget>("sButtons")->geometry().bottom(), dialog.bottom());
}

void TestProps::rules_data()
{
    QTest::addColumn<BranchRules>("stored");
    QTest::addColumn<QStringList>("shown"); // the three boxes' texts
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<BranchRules>("applied");

    const BranchRules defaults;
    // Unpacked by position into the three sets that each flip one rule and the set that flips all
    // three.
    const auto [infinite, exclude, bestFirst, all] = test::OtherRules{};
    // The first item of each box, which the default rules show.
    const QStringList ownWords{QStringLiteral("0"), QStringLiteral("включать ребро"),
                               QStringLiteral("закончить спуск")};
    // The second item of each box.
    const QStringList otherWords{QStringLiteral("∞ (как у Литтла)"), QStringLiteral("исключать ребро"),
                                 QStringLiteral("сначала меньшая граница")};
    QTest::newRow("defaults to all others") << defaults << ownWords << otherWords << all;
    QTest::newRow("all others back to defaults") << all << otherWords << ownWords << defaults;
    // Each box sets its own rule only.
    QTest::newRow("forced zero alone")
        << defaults << ownWords << QStringList{otherWords[0], ownWords[1], ownWords[2]} << infinite;
    QTest::newRow("tie alone") << defaults << ownWords << QStringList{ownWords[0], otherWords[1], ownWords[2]}
                               << exclude;
    QTest::newRow("order alone") << defaults << ownWords
                                 << QStringList{ownWords[0], ownWords[1], otherWords[2]} << bestFirst;
    // A choice adds to what is stored: the stored tie rule stays and the chosen order joins it.
    QTest::newRow("tie stored, order chosen")
        << exclude << QStringList{ownWords[0], otherWords[1], ownWords[2]}
        << QStringList{ownWords[0], otherWords[1], otherWords[2]}
        << BranchRules{ForcedZero::Zero, TieRule::Exclude, SearchOrder::BestFirst};
}

// The boxes show the stored rules; OK stores what they show, Cancel
// nothing.
void TestProps::rules()
{
    QFETCH(BranchRules, stored);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, chosen);
    QFETCH(BranchRules, applied);
    m_settings.Rules = stored;
    showForm();
    // The three boxes, in the same order as the words in shown and chosen.
    const std::array<QComboBox *, 3> boxes{child<QComboBox>("cbForcedZero"), child<QComboBox>("cbTie"),
                                           child<QComboBox>("cbOrder")};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Each box must first show the stored rule; a chosen text that is not found fails the
        // test.
        QCOMPARE(boxes[i]->currentText(), shown[qsizetype(i)]);
        const int index = boxes[i]->findText(chosen[qsizetype(i)]);
        QVERIFY(index >= 0);
        boxes[i]->setCurrentIndex(index);
    }
    // Cancel leaves the stored rules as they were.
    QTest::mouseClick(child<QPushButton>("bbCancel"), Qt::LeftButton);
    QVERIFY(m_settings.Rules == stored);

    // A later showing shows the stored rules again, not the abandoned choice.
    showForm();
    // The boxes are the same widgets across showings, so the pointers taken before still hold.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        QCOMPARE(boxes[i]->currentText(), shown[qsizetype(i)]);
        boxes[i]->setCurrentIndex(boxes[i]->findText(chosen[qsizetype(i)]));
    }
    QTest::mouseClick(child<QPushButton>("bbOK"), Qt::LeftButton);
    QVERIFY(!m_form->isVisible());
    QVERIFY(m_settings.Rules == applied);
    // Nothing else changed.
    Settings others = m_settings;
    // Relies on an empty BranchRules being equal to the default settings' rules.
    others.Rules = {};
    QVERIFY(others == Settings{});

    // After OK, the next showing starts from the rules just applied.
    showForm();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        QCOMPARE(boxes[i]->currentText(), chosen[qsizetype(i)]);
}

// Each rule's box has the label above it as its buddy, the label's words
// as its accessible name and exactly its two items, fits its texts on the
// white area, and the keyboard reaches the boxes after the detailed log.
void TestProps::ruleRowsNamedAndReachable()
{
    // One rule row: the object names of the box and its label, the label's text and the box's
    // items in order.
    struct Row
    {
        const char *box;
        const char *label;
        QString text;
        QStringList items;
    };
    const std::array<Row, 3> rows{{
        {"cbForcedZero",
         "lForcedZero",
         QStringLiteral("Оценка единственного нуля:"),
         {QStringLiteral("0"), QStringLiteral("∞ (как у Литтла)")}},
        {"cbTie",
         "lTie",
         QStringLiteral("При равных границах:"),
         {QStringLiteral("включать ребро"), QStringLiteral("исключать ребро")}},
        {"cbOrder",
         "lOrder",
         QStringLiteral("Порядок ветвей:"),
         {QStringLiteral("закончить спуск"), QStringLiteral("сначала меньшая граница")}},
    }};
    showForm();
    const QRect white = child<QWidget>("sClient")->geometry().adjusted(1, 1, -1, -1);
    // The first label must start below the detailed-log check box, and each later label below the
    // box before it.
    int below = child<QCheckBox>("cbDetailedLog")->geometry().bottom();
    for (const Row &row : rows) {
        auto *box = child<QComboBox>(row.box);
        auto *label = child<QLabel>(row.label);
        QCOMPARE(label->text(), row.text);
        QCOMPARE(label->buddy(), box);
        // The accessible name is the label's text without its trailing colon, so «Порядок ветвей:»
        // gives «Порядок ветвей».
        QCOMPARE(box->accessibleName(), row.text.chopped(1));
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        QCOMPARE(items, row.items);
        QVERIFY2(box->sizeHint().width() <= box->width(), row.box);
        QVERIFY2(box->sizeHint().height() <= box->height(), row.box);
        // Label, then box, each under the one before, all on the white area.
        QVERIFY2(white.contains(label->geometry()), row.label);
        QVERIFY2(white.contains(box->geometry()), row.box);
        QVERIFY2(label->geometry().top() > below, row.label);
        QVERIFY2(box->geometry().top() > label->geometry().bottom(), row.box);
        // Moves the floor down, so the next row's label must start below this box.
        below = box->geometry().bottom();
        QVERIFY(!box->statusTip().isEmpty());
    }

    // Tab order: detailed log, the three rule boxes in turn, then the help tool button.
    child<QCheckBox>("cbDetailedLog")->setFocus();
    for (const Row &row : rows) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), child<QComboBox>(row.box));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), child<QToolButton>("tbContextHelp"));
    // The keyboard changes a rule too.
    child<QComboBox>("cbTie")->setFocus();
    // Default rules show the first item, so Down moves to «исключать ребро», and OK then stores
    // Exclude.
    QTest::keyClick(child<QComboBox>("cbTie"), Qt::Key_Down);
    QTest::mouseClick(child<QPushButton>("bbOK"), Qt::LeftButton);
    QVERIFY(m_settings.Rules.tie == TieRule::Exclude);
}

void TestProps::language_data()
{
    QTest::addColumn<LanguageChoice>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<LanguageChoice>("applied");

    // The box's three texts, in the order languageRowNamedAndReachable checks.
    const QString automatic = QStringLiteral("автоматически");
    const QString russian = QStringLiteral("Русский");
    const QString english = QStringLiteral("English");
    QTest::newRow("automatic to English")
        << LanguageChoice::Automatic << automatic << english << LanguageChoice::English;
    QTest::newRow("automatic to Russian")
        << LanguageChoice::Automatic << automatic << russian << LanguageChoice::Russian;
    QTest::newRow("English to automatic")
        << LanguageChoice::English << english << automatic << LanguageChoice::Automatic;
    // Choosing the stored value again stores it unchanged.
    QTest::newRow("Russian kept") << LanguageChoice::Russian << russian << russian << LanguageChoice::Russian;
}

// The box shows the stored choice; OK stores what it shows, Cancel
// nothing, and nothing else changes.
void TestProps::language()
{
    QFETCH(LanguageChoice, stored);
    QFETCH(QString, shown);
    QFETCH(QString, chosen);
    QFETCH(LanguageChoice, applied);
    m_settings.Language = stored;
    showForm();
    auto *box = child<QComboBox>("cbLanguage");
    QCOMPARE(box->currentText(), shown);
    // Chosen and then cancelled; the next showing must show the stored choice again.
    box->setCurrentIndex(box->findText(chosen));
    QTest::mouseClick(child<QPushButton>("bbCancel"), Qt::LeftButton);
    QVERIFY(m_settings.Language == stored);

    showForm();
    QCOMPARE(box->currentText(), shown);
    box->setCurrentIndex(box->findText(chosen));
    QTest::mouseClick(child<QPushButton>("bbOK"), Qt::LeftButton);
    QVERIFY(!m_form->isVisible());
    QVERIFY(m_settings.Language == applied);
    Settings others = m_settings;
    // Only the language is reset before comparing with the defaults.
    others.Language = Settings{}.Language;
    QVERIFY(others == Settings{});

    showForm();
    // After OK, the next showing starts from the choice just applied.
    QCOMPARE(box->currentText(), chosen);
}

// The language row: its bilingual label is the box's buddy, the box holds
// the three choices, the note under it says when the choice applies, and
// the keyboard reaches it.
void TestProps::languageRowNamedAndReachable()
{
    showForm();
    auto *box = child<QComboBox>("cbLanguage");
    auto *label = child<QLabel>("lLanguage");
    // The label's text ends in a colon, while the accessible name checked next does not.
    QCOMPARE(label->text(), QStringLiteral("Язык / Language:"));
    QCOMPARE(label->buddy(), box);
    QCOMPARE(box->accessibleName(), QStringLiteral("Язык / Language"));
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    QCOMPARE(items, (QStringList{QStringLiteral("автоматически"), QStringLiteral("Русский"),
                                 QStringLiteral("English")}));
    QCOMPARE(child<QLabel>("lLanguageNote")->text(),
             QStringLiteral("Язык будет изменён при следующем запуске программы."));
    // Like the rule boxes, this box has a status tip for the hint label.
    QVERIFY(!box->statusTip().isEmpty());
    const QRect white = child<QWidget>("sClient")->geometry().adjusted(1, 1, -1, -1);
    QVERIFY(white.contains(label->geometry()));
    QVERIFY(white.contains(box->geometry()));
    QVERIFY(white.contains(child<QLabel>("lLanguageNote")->geometry()));
    // The language row sits below the last rule row.
    QVERIFY(label->geometry().top() > child<QComboBox>("cbOrder")->geometry().bottom());

    // After the help button, before OK.
    child<QToolButton>("tbContextHelp")->setFocus();
    // Tab from the help button reaches the language box, and Tab again reaches OK.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), box);
    // Down moves one item on; the test expects «Русский», the item after «автоматически», which
    // Return on OK then stores.
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>("bbOK"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(m_settings.Language == LanguageChoice::Russian);
}

void TestProps::hintsGoToTheLabel()
{
    // A status bar on the main widget, holding a message, shows that hints go to the form's own
    // label and leave that bar's text alone.
    auto *status = new QStatusBar(m_main.get());
    status->showMessage(QStringLiteral("last main-window hint"));
    showForm();
    auto *lHint = child<QLabel>("lHint");
    QCOMPARE(lHint->text(), QString());

    // Enter and Leave are sent straight to the controls, so the real pointer position plays no
    // part.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(child<QLineEdit>("nRandMin"), &enter);
    QCOMPARE(lHint->text(), QStringLiteral("Нижняя граница для генерации случайных значений"));
    auto *help = child<QToolButton>("tbContextHelp");
    QApplication::sendEvent(help, &enter);
    QCOMPARE(lHint->text(), QStringLiteral("Вызов контекстной справки"));
    // The tooltip is a short name, apart from the status tip that goes to the label.
    QCOMPARE(help->toolTip(), QStringLiteral("Справка"));
    // Only the help button shows a tooltip.
    QCOMPARE(child<QPushButton>("bbOK")->toolTip(), QString());
    QApplication::sendEvent(child<QCheckBox>("cbSavePos"), &enter);
    QCOMPARE(
        lHint->text(),
        QStringLiteral("Открывать окно в том же положении и с теми же размерами, с какими оно было закрыто"));
    // Back over the dialog's own surface: no hint.
    QEvent leave(QEvent::Leave);
    // Leaving a control clears the hint.
    QApplication::sendEvent(child<QCheckBox>("cbSavePos"), &leave);
    QCOMPARE(lHint->text(), QString());
    QCOMPARE(status->currentMessage(), QStringLiteral("last main-window hint"));

    // Hidden, the dialog no longer takes hints.
    m_form->hide();
    // Once hidden, an Enter on one of its controls leaves the label empty.
    QApplication::sendEvent(child<QPushButton>("bbOK"), &enter);
    QCOMPARE(lHint->text(), QString());
}

void TestProps::contextHelp()
{
    showForm();
    // A click on the help tool button and F1 on the form each record one help request.
    QTest::mouseClick(child<QToolButton>("tbContextHelp"), Qt::LeftButton);
    QTest::keyClick(m_form.get(), Qt::Key_F1);
    // Both requests carry the same value.
    QCOMPARE(m_dialogs.helpRecorder.requests, (std::vector<int>{3, 3}));
}

// Builds the application and runs each private slot in declaration order.
QTEST_MAIN(TestProps)
#include "tst_props.moc"
