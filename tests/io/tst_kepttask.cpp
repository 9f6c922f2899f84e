#include "io/IniFile.h"
#include "io/KeptTask.h"

#include <QTest>

#include <optional>
#include <string>

using namespace vetrama;

namespace {

// A task with every field away from a fresh editor's.
KeptTask typedTask()
{
    KeptTask task;
    task.variant = 17;
    task.cityCount = 4;
    task.acceptedCityCount = 3;
    task.cells[1][0] = "2,5";
    task.cells[0][2] = "...";
    task.cells[2][1] = "-7";
    // Hidden by the count box, and not a number yet.
    task.cells[4][3] = "abc";
    return task;
}

std::optional<KeptTask> readBack(const std::string &text)
{
    return ReadKeptTask(IniKeys(text));
}

} // namespace

class TestKeptTask : public QObject
{
    Q_OBJECT

private slots:
    // What is written reads back as it was, beside the other sections.
    void roundTrip()
    {
        IniText ini("[General]\nMinimal Cost=3\n");
        const KeptTask task = typedTask();
        WriteKeptTask(ini, task);
        QVERIFY(ini.text().starts_with("[General]\nMinimal Cost=3\n"));
        const std::optional<KeptTask> read = readBack(ini.text());
        QVERIFY(read);
        QVERIFY(*read == task);
        QCOMPARE(ini.value("Task", "R2C1"), std::optional<std::string>("2,5"));
        QCOMPARE(ini.value("Task", "Accepted Cities"), std::optional<std::string>("3"));

        // The same task again changes no byte.
        const std::string before = ini.text();
        WriteKeptTask(ini, task);
        QCOMPARE(ini.text(), before);
    }

    // A user who never touched the editor gets no section; once there is
    // one, going back to the fresh editor's task is written like any other.
    void freshTaskWritesNoSection()
    {
        IniText ini("[General]\nMinimal Cost=3\n");
        WriteKeptTask(ini, KeptTask{});
        QCOMPARE(ini.text(), std::string("[General]\nMinimal Cost=3\n"));
        QVERIFY(!readBack(ini.text()));

        WriteKeptTask(ini, typedTask());
        WriteKeptTask(ini, KeptTask{});
        const std::optional<KeptTask> read = readBack(ini.text());
        QVERIFY(read);
        QVERIFY(*read == KeptTask{});
    }

    void valuesOutOfRange_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("cities");
        QTest::addColumn<int>("accepted");
        QTest::addColumn<QString>("cellR1C2");

        QTest::newRow("only a cell") << "[Task]\nR1C2=9\n" << 1 << 5 << 5 << "9";
        QTest::newRow("counts beyond the editor's") << "[Task]\nVariant=1000\nCities=11\nAccepted Cities=2\n"
                                                    << 1 << 5 << 5 << "0";
        QTest::newRow("accepted count missing: the count box's") << "[Task]\nVariant=999\nCities=3\n"
                                                                 << 999 << 3 << 3 << "0";
        QTest::newRow("not numbers") << "[Task]\nVariant=x\nCities=\nAccepted Cities=4\n"
                                     << 1 << 5 << 4 << "0";
    }

    // A file edited by hand gives a task the editor can show.
    void valuesOutOfRange()
    {
        QFETCH(QString, section);
        QFETCH(int, variant);
        QFETCH(int, cities);
        QFETCH(int, accepted);
        QFETCH(QString, cellR1C2);
        const std::optional<KeptTask> read = readBack(section.toStdString());
        QVERIFY(read);
        QCOMPARE(read->variant, variant);
        QCOMPARE(read->cityCount, cities);
        QCOMPARE(read->acceptedCityCount, accepted);
        QCOMPARE(QString::fromStdString(read->cells[0][1]), cellR1C2);
        QCOMPARE(read->cells[1][1], std::string());
    }
};

QTEST_APPLESS_MAIN(TestKeptTask)
#include "tst_kepttask.moc"
