/*
 * Checks the about window TAboutForm through Qt Test: where it is placed over the main window,
 * what it shows, how VersionLine forms its version line, which keys close it, and how it fades in
 * and out. Placement is checked twice, once through the free function CentredOver and once through
 * a form built over a main window of the same geometry, so the two must agree. Tests that look at
 * visibility right after a close turn fading off with setFading(false) first, because with fading
 * on the hiding waits for the fade-out to end.
 */
#include "ui/windows/AboutForm.h"

#include "core/ProgramInfo.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <cstring>
#include <memory>

using namespace vetrama;

class TestAbout : public QObject
{
    Q_OBJECT

private slots:
    void position_data();
    void position();
    void placedOnceAtCreation();
    void content();
    void versionLine_data();
    void versionLine();
    void keys_data();
    void keys();
    void fades();

private:
    // Looks the close button up by its object name; the tests dereference the result, so they rely
    // on the form having a child named bbClose.
    static QPushButton *closeButton(TAboutForm &form)
    {
        return form.findChild<QPushButton *>(QStringLiteral("bbClose"));
    }
};

void TestAbout::position_data()
{
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QPoint>("expected");

    // 100 + (589 - 384) div 2 = 202; 50 + (460 - 224) div 2 = 168.
    QTest::newRow("designed size") << QRect(100, 50, 589, 460) << QPoint(202, 168);
    // (301 - 384) / 2 truncates toward zero to -41 (flooring would give
    // -42); nothing is clamped to the screen.
    QTest::newRow("narrower than the window") << QRect(-10, -5, 301, 100) << QPoint(-51, -67);
    // 700 - 384 = 316, halved to 158; 501 - 224 = 277, which halves to 138 with the remainder
    // dropped.
    QTest::newRow("odd difference") << QRect(0, 0, 700, 501) << QPoint(158, 138);
}

void TestAbout::position()
{
    QFETCH(QRect, main);
    QFETCH(QPoint, expected);
    // The form's size is given here as 384 by 224, the same size content() expects the form to
    // have.
    QCOMPARE(CentredOver(main, QSize(384, 224)), expected);

    QWidget mainWindow;
    mainWindow.setGeometry(main);
    // Constructing the form is enough to place it; it is never shown in this test.
    TAboutForm form(mainWindow);
    QCOMPARE(form.pos(), expected);
}

void TestAbout::placedOnceAtCreation()
{
    QWidget mainWindow;
    mainWindow.setGeometry(100, 50, 589, 460);
    TAboutForm form(mainWindow);
    // With fading off, the close click hides the form at once, so the visibility check after it
    // need not wait.
    form.setFading(false);
    // Moving the main window after the form exists must not move the form: its place is fixed at
    // construction, so it shows at the place centred over the old geometry.
    mainWindow.move(600, 400);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.pos(), QPoint(202, 168));

    // Dragged elsewhere, it reopens there.
    form.move(10, 20);
    QTest::mouseClick(closeButton(form), Qt::LeftButton);
    QVERIFY(!form.isVisible());
    form.show();
    // Showing the form again keeps the dragged place rather than centring it anew.
    QCOMPARE(form.pos(), QPoint(10, 20));
}

void TestAbout::content()
{
    QWidget mainWindow;
    TAboutForm form(mainWindow);
    QCOMPARE(form.size(), QSize(384, 224));
    QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);

    auto *text = form.findChild<QLabel *>(QStringLiteral("lAbout"));
    QVERIFY(text);
    QCOMPARE(text->geometry(), QRect(152, 14, 217, 157));
    QVERIFY(text->text().contains(QStringLiteral("Vetrama")));
    // The version must be non-empty for the next check to mean anything, since any text contains
    // an empty string.
    QVERIFY(std::strlen(ProgramVersion) > 0);
    QVERIFY(text->text().contains(QString::fromLatin1(ProgramVersion)));
    // The version and its month come from the build, as the package's do.
    QVERIFY(text->text().contains(
        VersionLine(QString::fromLatin1(ProgramVersion), QString::fromLatin1(ProgramReleaseDate))));
    // VersionLine adds the comma only when it can read a month from the date (see the month 13 and
    // no date rows), so this also requires the build's release date to be a readable one.
    QVERIFY(text->text().contains(QStringLiteral("Версия %1, ").arg(QString::fromLatin1(ProgramVersion))));

    auto *picture = form.findChild<QLabel *>(QStringLiteral("iIcon"));
    QVERIFY(picture);
    QCOMPARE(picture->geometry(), QRect(16, 16, 105, 153));
    const QPixmap pixmap = picture->pixmap();
    QVERIFY(!pixmap.isNull());
    // The picture may be scaled down to fit its label but must not be larger than it.
    QVERIFY(pixmap.width() <= 105 && pixmap.height() <= 153);

    QCOMPARE(closeButton(form)->geometry(), QRect(297, 192, 79, 25));
    QCOMPARE(closeButton(form)->text(), QStringLiteral("Закрыть"));
}

void TestAbout::versionLine_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("expected");

    QTest::newRow("December") << "2.0"
                              << "2026-12-17"
                              << "Версия 2.0, декабрь 2026 г.";
    QTest::newRow("January") << "2.1"
                             << "2027-01-05"
                             << "Версия 2.1, январь 2027 г.";
    QTest::newRow("May") << "3.0.1"
                         << "2028-05-31"
                         << "Версия 3.0.1, май 2028 г.";
    // A month outside 1 to 12 drops the month and year altogether instead of failing, leaving the
    // version alone.
    QTest::newRow("month 13") << "2.0"
                              << "2026-13-01"
                              << "Версия 2.0";
    // An empty date gives the same bare line as an unreadable one.
    QTest::newRow("no date") << "2.0"
                             << ""
                             << "Версия 2.0";
}

void TestAbout::versionLine()
{
    QFETCH(QString, version);
    QFETCH(QString, date);
    QFETCH(QString, expected);
    QCOMPARE(VersionLine(version, date), expected);
}

void TestAbout::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");

    QTest::newRow("Enter") << int(Qt::Key_Return) << true;
    QTest::newRow("space") << int(Qt::Key_Space) << true;
    // Escape leaves the form shown; Enter and space, pressed on the focused close button, close
    // it, and both count as acceptance.
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
}

void TestAbout::keys()
{
    QFETCH(int, key);
    QFETCH(bool, closes);

    QWidget mainWindow;
    TAboutForm form(mainWindow);
    form.setFading(false);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    // The keys go to whatever widget has the focus, so the close button must hold it; QTRY_COMPARE
    // waits because activation arrives through the event loop.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(closeButton(form)));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    // isVisible is negated so that the row's closes value can be compared directly.
    QCOMPARE(!form.isVisible(), closes);
    if (closes)
        QCOMPARE(form.result(), int(QDialog::Accepted));
}

void TestAbout::fades()
{
    // The offscreen platform has no opacity and says so at every step of
    // the animation; the fade's logic is what is checked here.
    static QtMessageHandler previous = nullptr;
    // The handler is a captureless lambda so it converts to a QtMessageHandler; it reaches the
    // earlier handler through the static variable rather than a capture.
    previous
        = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
              if (!text.contains(QLatin1String("does not support setting window opacity")))
                  previous(type, context, text);
          });
    // The guard reinstalls the earlier handler when the test returns, including the early return
    // of a failed check.
    const auto restore = qScopeGuard([] { qInstallMessageHandler(previous); });

    QWidget mainWindow;
    TAboutForm form(mainWindow);
    form.setFading(true);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Fading in: starts transparent and ends opaque.
    QVERIFY(form.windowOpacity() < 1.0);
    QTRY_COMPARE(form.windowOpacity(), 1.0);

    QTest::mouseClick(closeButton(form), Qt::LeftButton);
    // The showing ends only when the fade-out has run to its end, and the
    // window takes no further presses meanwhile.
    QVERIFY(form.isVisible());
    QVERIFY(!closeButton(form)->isEnabled());
    QTRY_VERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Accepted));
    // After the fade-out the opacity stays at zero until the next show.
    QCOMPARE(form.windowOpacity(), 0.0);

    // The next showing fades in again, with the button usable.
    form.show();
    // Showing again re-enables the button that the close disabled.
    QVERIFY(closeButton(form)->isEnabled());
    QTRY_COMPARE(form.windowOpacity(), 1.0);
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
