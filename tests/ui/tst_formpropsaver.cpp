#include "ui/app/FormPropSaver.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace vetrama;

class TestFormPropSaver : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void restoresAndRaisesToMinimum();
    void missingSectionChangesNothing();
    void state_data();
    void state();
    void roundTrip_data();
    void roundTrip();
    void positionOnly();
    void failedWrite();

private:
    // A window as the main window is: 589 x 460 at least, centred first.
    std::unique_ptr<QWidget> newWindow() const
    {
        auto window = std::make_unique<QWidget>();
        window->setMinimumSize(589, 460);
        window->setGeometry(200, 150, 589, 460);
        return window;
    }

    std::unique_ptr<TFormPropSaver> saverFor(QWidget &window) const
    {
        auto saver = std::make_unique<TFormPropSaver>(window, m_dir->path());
        saver->FileName = QStringLiteral("Vetrama.ini");
        saver->Section = QStringLiteral("Main Form");
        return saver;
    }

    void writeFile(const QByteArray &text) const
    {
        QFile file(m_dir->filePath(QStringLiteral("Vetrama.ini")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    QByteArray readFile() const
    {
        QFile file(m_dir->filePath(QStringLiteral("Vetrama.ini")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::optional<QTemporaryDir> m_dir;
};

void TestFormPropSaver::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
}

void TestFormPropSaver::restoresAndRaisesToMinimum()
{
    writeFile("[Main Form]\nState=1\nWidth=100\nHeight=600\nLeft=-20\nTop=35\n");
    auto window = newWindow();
    saverFor(*window)->LoadFormProps();
    QCOMPARE(window->size(), QSize(589, 600));
    // No check that the place lies on a screen.
    QCOMPARE(window->pos(), QPoint(-20, 35));
    QCOMPARE(window->windowState(), Qt::WindowNoState);
}

void TestFormPropSaver::missingSectionChangesNothing()
{
    writeFile("[General]\nWidth=900\n[Main Form]\nTop=12\n");
    auto window = newWindow();
    saverFor(*window)->LoadFormProps();
    QCOMPARE(window->geometry(), QRect(200, 12, 589, 460));
    QCOMPARE(window->windowState(), Qt::WindowNoState);
}

void TestFormPropSaver::state_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<Qt::WindowStates>("before");
    QTest::addColumn<Qt::WindowStates>("after");

    const Qt::WindowStates normal = Qt::WindowNoState;
    QTest::newRow("1") << QByteArray("1") << Qt::WindowStates(Qt::WindowMaximized) << normal;
    QTest::newRow("2") << QByteArray("2") << normal << Qt::WindowStates(Qt::WindowMinimized);
    QTest::newRow("3") << QByteArray("3") << normal << Qt::WindowStates(Qt::WindowMaximized);
    QTest::newRow("0 ignored") << QByteArray("0") << normal << normal;
    QTest::newRow("4 ignored") << QByteArray("4") << Qt::WindowStates(Qt::WindowMaximized)
                               << Qt::WindowStates(Qt::WindowMaximized);
    QTest::newRow("not a number reads as 1")
        << QByteArray("max") << Qt::WindowStates(Qt::WindowMaximized) << normal;
}

void TestFormPropSaver::state()
{
    QFETCH(QByteArray, value);
    QFETCH(Qt::WindowStates, before);
    QFETCH(Qt::WindowStates, after);

    writeFile("[Main Form]\nState=" + value + "\n");
    auto window = newWindow();
    window->setWindowState(before);
    saverFor(*window)->LoadFormProps();
    QCOMPARE(window->windowState(), after);
}

void TestFormPropSaver::roundTrip_data()
{
    QTest::addColumn<Qt::WindowState>("state");
    QTest::addColumn<QByteArray>("stateKey");

    QTest::newRow("normal") << Qt::WindowNoState << QByteArray("State=1\n");
    QTest::newRow("minimized") << Qt::WindowMinimized << QByteArray("State=2\n");
    QTest::newRow("maximized") << Qt::WindowMaximized << QByteArray("State=3\n");
}

void TestFormPropSaver::roundTrip()
{
    QFETCH(Qt::WindowState, state);
    QFETCH(QByteArray, stateKey);

    auto window = newWindow();
    window->setGeometry(40, 60, 700, 520);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QRect normal = window->geometry();
    const QPoint framePos = window->pos();
    window->setWindowState(state);
    QTRY_COMPARE(window->windowState(), Qt::WindowStates(state));

    QCOMPARE(saverFor(*window)->SaveFormProps().has_value(), false);
    // A first-time section holds its keys in this order, with the normal
    // geometry whatever the state.
    QCOMPARE(readFile(), "[Main Form]\n" + stateKey + "Width=" + QByteArray::number(normal.width())
                             + "\nHeight=" + QByteArray::number(normal.height())
                             + "\nLeft=" + QByteArray::number(framePos.x())
                             + "\nTop=" + QByteArray::number(framePos.y()) + "\n");

    auto restored = newWindow();
    saverFor(*restored)->LoadFormProps();
    QCOMPARE(restored->windowState(), Qt::WindowStates(state));
    restored->setWindowState(Qt::WindowNoState);
    QCOMPARE(restored->size(), normal.size());
    QCOMPARE(restored->pos(), framePos);
}

void TestFormPropSaver::positionOnly()
{
    writeFile("[Main Form]\nState=3\nWidth=900\nHeight=700\nLeft=5\nTop=6\n");
    auto window = newWindow();
    auto saver = saverFor(*window);
    saver->WorkWith = TProps::Position;
    saver->LoadFormProps();
    QCOMPARE(window->geometry(), QRect(5, 6, 589, 460));
    QCOMPARE(window->windowState(), Qt::WindowNoState);

    writeFile("");
    window->move(70, 80);
    QCOMPARE(saver->SaveFormProps().has_value(), false);
    QCOMPARE(readFile(), QByteArray("[Main Form]\nLeft=70\nTop=80\n"));
}

void TestFormPropSaver::failedWrite()
{
    auto window = newWindow();
    auto saver = std::make_unique<TFormPropSaver>(*window, m_dir->filePath(QStringLiteral("missing")));
    saver->FileName = QStringLiteral("Vetrama.ini");
    saver->Section = QStringLiteral("Main Form");
    const std::optional<IniWriteError> error = saver->SaveFormProps();
    QVERIFY(error.has_value());
    QCOMPARE(QString::fromStdString(error->message),
             QStringLiteral("Unable to write to ") + m_dir->filePath(QStringLiteral("missing/Vetrama.ini")));
}

QTEST_MAIN(TestFormPropSaver)
#include "tst_formpropsaver.moc"
