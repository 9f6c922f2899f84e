#include "io/Settings.h"
#include "support/ScriptedDialogs.h"
#include "ui/windows/Props.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace vetrama;
using namespace vetrama::test;

class TestProps : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstShowing_data();
    void firstShowing();
    void laterShowingsRefillAndKeepPlace();
    void validOk();
    void partialApplyThenCancel();
    void conversionMessages_data();
    void conversionMessages();
    void font();
    void hintsGoToTheLabel();
    void contextHelp();

private:
    template<typename T>
    T *child(const char *name) const
    {
        T *found = m_form->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no child %s", name);
        return found;
    }

    void showForm()
    {
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    std::unique_ptr<QWidget> m_main;
    Settings m_settings;
    ScriptedDialogs m_dialogs;
    ScriptedFontChooser m_fonts;
    std::unique_ptr<TPropsForm> m_form;
};

void TestProps::init()
{
    m_main = std::make_unique<QWidget>();
    m_main->setGeometry(100, 80, 589, 460);
    m_settings = Settings{};
    m_dialogs.messages.clear();
    m_dialogs.helpRecorder.requests.clear();
    m_fonts = ScriptedFontChooser{};
    m_form = std::make_unique<TPropsForm>(m_settings, m_dialogs, m_fonts, *m_main);
}

void TestProps::cleanup()
{
    m_form.reset();
    m_main.reset();
}

void TestProps::firstShowing_data()
{
    QTest::addColumn<QRect>("mainBounds");
    QTest::addColumn<QPoint>("expected");

    // 100 + (589 - 456) / 2 = 166, 80 + (460 - 168) / 2 = 226.
    QTest::newRow("over the main window") << QRect(100, 80, 589, 460) << QPoint(166, 226);
    // Negative coordinates are raised to 0.
    QTest::newRow("main window off the top-left") << QRect(-300, -200, 589, 460) << QPoint(0, 0);
}

void TestProps::firstShowing()
{
    QFETCH(QRect, mainBounds);
    QFETCH(QPoint, expected);
    m_main->setGeometry(mainBounds);
    m_settings.RandMin = -4;
    m_settings.RandMax = 25;
    m_settings.PrintOffset = 65535;
    m_settings.SavePosition = false;

    showForm();
    QCOMPARE(m_form->pos(), expected);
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
    child<QLineEdit>("nRandMin")->setText(QStringLiteral("abandoned"));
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
    child<QLineEdit>("nRandMin")->setText(QStringLiteral("12"));
    child<QLineEdit>("nRandMax")->setText(QStringLiteral("-3"));
    child<QLineEdit>("nPrintOffset")->setText(QStringLiteral("-1"));
    child<QCheckBox>("cbSavePos")->setChecked(false);
    QTest::mouseClick(child<QPushButton>("bbOK"), Qt::LeftButton);

    QVERIFY(!m_form->isVisible());
    QCOMPARE(m_form->result(), int(QDialog::Accepted));
    QVERIFY(m_dialogs.messages.empty());
    // A minimum above the maximum is accepted without complaint.
    QCOMPARE(m_settings.RandMin, 12);
    QCOMPARE(m_settings.RandMax, -3);
    QCOMPARE(int(m_settings.PrintOffset), 65535);
    QCOMPARE(m_settings.SavePosition, false);
}

void TestProps::partialApplyThenCancel()
{
    showForm();
    child<QLineEdit>("nRandMin")->setText(QStringLiteral("7"));
    child<QLineEdit>("nRandMax")->setText(QStringLiteral("abc"));
    child<QLineEdit>("nPrintOffset")->setText(QStringLiteral("250"));
    child<QCheckBox>("cbSavePos")->setChecked(false);
    QTest::mouseClick(child<QPushButton>("bbOK"), Qt::LeftButton);

    QCOMPARE(m_settings.RandMin, 7);
    QCOMPARE(m_settings.RandMax, 10);
    QCOMPARE(int(m_settings.PrintOffset), 100);
    QCOMPARE(m_settings.SavePosition, false);
    QCOMPARE(m_dialogs.messages.size(), std::size_t(1));
    QCOMPARE(m_dialogs.messages[0].icon, MessageIcon::Error);
    QCOMPARE(m_dialogs.messages[0].caption, QStringLiteral("Error"));
    QCOMPARE(m_dialogs.messages[0].text, QStringLiteral("'abc' is not a valid integer value"));
    QVERIFY(m_form->isVisible());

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

    QTest::newRow("empty minimum") << ""
                                   << "x"
                                   << "y"
                                   << "'' is not a valid integer value" << 1;
    QTest::newRow("out of range") << "2147483648"
                                  << "5"
                                  << "5"
                                  << "'2147483648' is not a valid integer value" << 1;
    QTest::newRow("fraction offset") << "2"
                                     << "5"
                                     << "1.5"
                                     << "'1.5' is not a valid integer value" << 2;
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
    QTest::keyClick(child<QLineEdit>("nPrintOffset"), Qt::Key_Return);

    // Only the first failure is reported.
    QCOMPARE(m_dialogs.messages.size(), std::size_t(1));
    QCOMPARE(m_dialogs.messages[0].text, message);
    QCOMPARE(m_settings.RandMin, randMin);
    QCOMPARE(int(m_settings.PrintOffset), 100);
    QVERIFY(m_form->isVisible());
}

void TestProps::font()
{
    m_settings.PrintFont = FontSpec{"Liberation Mono", -13, 0x0000FF, 0};
    showForm();

    FontSpec chosen{"Liberation Serif", -16, 0x008000, FontBold | FontItalic};
    m_fonts.answer = chosen;
    QTest::mouseClick(child<QPushButton>("bbFont"), Qt::LeftButton);
    QCOMPARE(m_fonts.offered.size(), std::size_t(1));
    QVERIFY(m_fonts.offered[0] == (FontSpec{"Liberation Mono", -13, 0x0000FF, 0}));
    QVERIFY(m_settings.PrintFont == chosen);

    // Cancelling the font dialog changes nothing; cancelling the parameters
    // dialog does not undo the font already chosen.
    m_fonts.answer.reset();
    QTest::mouseClick(child<QPushButton>("bbFont"), Qt::LeftButton);
    QVERIFY(m_settings.PrintFont == chosen);
    QTest::mouseClick(child<QPushButton>("bbCancel"), Qt::LeftButton);
    QVERIFY(m_settings.PrintFont == chosen);
}

void TestProps::hintsGoToTheLabel()
{
    auto *status = new QStatusBar(m_main.get());
    status->showMessage(QStringLiteral("last main-window hint"));
    showForm();
    auto *lHint = child<QLabel>("lHint");
    QCOMPARE(lHint->text(), QString());

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(child<QLineEdit>("nRandMin"), &enter);
    QCOMPARE(lHint->text(), QStringLiteral("Нижняя граница для генерации случайных значений"));
    auto *help = child<QToolButton>("tbContextHelp");
    QApplication::sendEvent(help, &enter);
    QCOMPARE(lHint->text(), QStringLiteral("Вызов контекстной справки"));
    QCOMPARE(help->toolTip(), QStringLiteral("Справка"));
    // Only the help button shows a tooltip.
    QCOMPARE(child<QPushButton>("bbOK")->toolTip(), QString());
    QApplication::sendEvent(child<QCheckBox>("cbSavePos"), &enter);
    QCOMPARE(
        lHint->text(),
        QStringLiteral("Открывать окно в том же положении и с теми же размерами, с какими оно было закрыто"));
    // Back over the dialog's own surface: no hint.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(child<QCheckBox>("cbSavePos"), &leave);
    QCOMPARE(lHint->text(), QString());
    QCOMPARE(status->currentMessage(), QStringLiteral("last main-window hint"));

    // Hidden, the dialog no longer takes hints.
    m_form->hide();
    QApplication::sendEvent(child<QPushButton>("bbOK"), &enter);
    QCOMPARE(lHint->text(), QString());
}

void TestProps::contextHelp()
{
    showForm();
    QTest::mouseClick(child<QToolButton>("tbContextHelp"), Qt::LeftButton);
    QTest::keyClick(m_form.get(), Qt::Key_F1);
    QCOMPARE(m_dialogs.helpRecorder.requests, (std::vector<int>{3, 3}));
}

QTEST_MAIN(TestProps)
#include "tst_props.moc"
