/*
 * Tests RecentTaskList in memory and its storage in the settings ini through WriteRecentTasks and
 * ReadRecentTasks. In memory, the tests check newest-first order, one entry per name, a cap of
 * five, and the cleaning the constructor applies. On disk, they check that the list round-trips,
 * that lines the list does not own stay byte for byte, and that any path bytes come back exactly.
 * Names needing it are stored in a quoted, escaped form that keeps the file valid UTF-8.
 * Hand-written entries read as before, and an unchanged list causes no write at all.
 */
#include "io/IniFile.h"
#include "io/RecentTasks.h"
#include "io/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

using namespace vetrama;

namespace {

using Names = std::vector<std::string>;

// Yields an empty array when the file cannot be opened, so a missing file compares as empty
// instead of failing here.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed QVERIFY or QCOMPARE here returns only from this helper; the test is still marked
// failed, but the caller keeps running.
void writeAll(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(data), data.size());
}

} // namespace

class TestRecentTasks : public QObject
{
    Q_OBJECT

private slots:
    void listKeepsOrderOnceEachAndFive_data()
    {
        QTest::addColumn<QStringList>("start"); // handed to the constructor
        QTest::addColumn<QStringList>("steps"); // "+name" adds, "-name" removes
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("added first") << QStringList{"a", "b"} << QStringList{"+c"}
                                     << QStringList{"c", "a", "b"};
        // Adding a name already present moves it to the front instead of adding a second copy.
        QTest::newRow("again moves to the front")
            << QStringList{"a", "b", "c"} << QStringList{"+c"} << QStringList{"c", "a", "b"};
        QTest::newRow("first stays first")
            << QStringList{"a", "b"} << QStringList{"+a"} << QStringList{"a", "b"};
        // After +1 to +5 the list is 5,4,3,2,1; adding 6 puts it in front and drops 1, the oldest.
        QTest::newRow("the sixth drops the oldest")
            << QStringList{} << QStringList{"+1", "+2", "+3", "+4", "+5", "+6"}
            << QStringList{"6", "5", "4", "3", "2"};
        // 4 moves to the front, giving 4,1,2,3,5, and the length stays five, so nothing is
        // dropped.
        QTest::newRow("a repeat in a full list drops nothing")
            << QStringList{"1", "2", "3", "4", "5"} << QStringList{"+4"}
            << QStringList{"4", "1", "2", "3", "5"};
        QTest::newRow("removed") << QStringList{"a", "b", "c"} << QStringList{"-b"} << QStringList{"a", "c"};
        QTest::newRow("removing a stranger") << QStringList{"a"} << QStringList{"-z"} << QStringList{"a"};
        // The constructor drops empty names and later repeats, keeping each name at its first
        // position: "",a,b,a,"",c becomes a,b,c.
        QTest::newRow("read: empty and repeated names go")
            << QStringList{"", "a", "b", "a", "", "c"} << QStringList{} << QStringList{"a", "b", "c"};
        // The start list is taken as already newest first: the first five are kept in their given
        // order.
        QTest::newRow("read: cut to five") << QStringList{"1", "2", "3", "4", "5", "6", "7"} << QStringList{}
                                           << QStringList{"1", "2", "3", "4", "5"};
        QTest::newRow("an empty name is not added")
            << QStringList{"a"} << QStringList{"+"} << QStringList{"a"};
        // Names are paths: letter case counts.
        QTest::newRow("case counts") << QStringList{"/t/A.vtq"} << QStringList{"+/t/a.vtq"}
                                     << QStringList{"/t/a.vtq", "/t/A.vtq"};
    }

    void listKeepsOrderOnceEachAndFive()
    {
        QFETCH(QStringList, start);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        Names names;
        for (const QString &name : start)
            names.push_back(name.toStdString());
        RecentTaskList list(names);
        for (const QString &step : steps) {
            // A step of just "+" yields an empty name, which is how the empty-add row is driven;
            // any step not starting with '+' removes.
            const std::string name = step.mid(1).toStdString();
            if (step.startsWith('+'))
                list.add(name);
            else
                list.remove(name);
        }
        QStringList got;
        for (const std::string &name : list.files())
            got << QString::fromStdString(name);
        QCOMPARE(got, expected);
    }

    // Written and read back through the settings file: the list comes back
    // as it was, a shorter list leaves no older name, and every other line
    // of the file stays as it was.
    void settingsFileRoundTrip()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Vetrama.ini"));
        // CRLF line ends, a leading comment, an unknown key and a blank line are all things the
        // write must leave exactly as they were.
        const QByteArray before = "; classroom settings\r\n"
                                  "[General]\r\n"
                                  "Save Position=0\r\n"
                                  "Minimal Cost=3\r\n"
                                  "Unknown=kept\r\n"
                                  "\r\n"
                                  "[Main Form]\r\n"
                                  "Left=10\r\n";
        writeAll(path, before);
        IniFile ini(path.toStdString());

        RecentTaskList list;
        // b, then the other name, then b again (moved to the front), then /a b/c.vtq in front
        // gives the order checked below.
        for (const char *name : {"/tasks/b.vtq", "/tasks/Задание №7.vtq", "/tasks/b.vtq", "/a b/c.vtq"})
            list.add(name);
        QVERIFY(WriteRecentTasks(ini, list).ok());
        QVERIFY(ReadRecentTasks(IniFile(path.toStdString())) == list);
        QCOMPARE(list.files(), (Names{"/a b/c.vtq", "/tasks/b.vtq", "/tasks/Задание №7.vtq"}));

        const QByteArray written = readAll(path);
        QVERIFY2(written.startsWith(before), written.constData());
        // The appended section uses LF line ends even though the file's existing lines use CRLF,
        // and keys are numbered from File1 in list order.
        QVERIFY2(written.contains("[Recent]\nFile1=/a b/c.vtq\nFile2=/tasks/b.vtq\n"), written.constData());

        // Shrinks the list from three names to one, so the write must clear File2 and File3 rather
        // than leave older names behind.
        list.remove("/tasks/b.vtq");
        list.remove("/a b/c.vtq");
        QVERIFY(WriteRecentTasks(ini, list).ok());
        QCOMPARE(ReadRecentTasks(ini).files(), Names{"/tasks/Задание №7.vtq"});
        QVERIFY(readAll(path).startsWith(before));

        // The settings keep their values and the list survives their write.
        Settings settings;
        // ReadSettings followed by WriteSettings must keep the Recent section and the unknown key
        // written above.
        ReadSettings(ini, settings);
        QCOMPARE(settings.SavePosition, false);
        QCOMPARE(settings.RandMin, 3);
        QVERIFY(WriteSettings(ini, settings).ok());
        QCOMPARE(ReadRecentTasks(ini).files(), Names{"/tasks/Задание №7.vtq"});
        QVERIFY(readAll(path).contains("Unknown=kept\r\n"));
    }

    // Plain UTF-8 is stored raw, even with quotes or backslashes inside. A name gets double quotes
    // and escapes when it has control bytes, non-UTF-8 bytes, blanks at either end, or quotes at
    // both ends. The escapes are \n, \r, \t, upper-case \xHH, \" and \\.
    void namesComeBackByteForByte_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("stored"); // the value in the file

        QTest::newRow("plain") << QByteArray("/tasks/Задание №7.vtq") << QByteArray("/tasks/Задание №7.vtq");
        QTest::newRow("quotes and backslashes inside")
            << QByteArray("/a \"b\"\\c.vtq") << QByteArray("/a \"b\"\\c.vtq");
        QTest::newRow("four-byte UTF-8")
            << QByteArray("/\xF0\x9F\x82\xA0.vtq") << QByteArray("/\xF0\x9F\x82\xA0.vtq");
        QTest::newRow("line feed") << QByteArray("/two\nlines.vtq") << QByteArray("\"/two\\nlines.vtq\"");
        QTest::newRow("carriage return and tab")
            << QByteArray("/a\rb\tc.vtq") << QByteArray("\"/a\\rb\\tc.vtq\"");
        QTest::newRow("other control characters")
            << QByteArray("/a\x01\x1F\x7F.vtq") << QByteArray("\"/a\\x01\\x1F\\x7F.vtq\"");
        QTest::newRow("Latin-1, not UTF-8") << QByteArray("/caf\xE9.vtq") << QByteArray("\"/caf\\xE9.vtq\"");
        QTest::newRow("overlong and surrogate forms")
            << QByteArray("/\xC0\xAF\xED\xB0\x80") << QByteArray("\"/\\xC0\\xAF\\xED\\xB0\\x80\"");
        QTest::newRow("cut short at the end") << QByteArray("/a\xD0") << QByteArray("\"/a\\xD0\"");
        QTest::newRow("blanks at the ends") << QByteArray(" /lead.vtq\t") << QByteArray("\" /lead.vtq\\t\"");
        QTest::newRow("quoted whole") << QByteArray("\"/q.vtq\"") << QByteArray("\"\\\"/q.vtq\\\"\"");
        QTest::newRow("escape-like text with a line feed")
            << QByteArray("/\\n\n\"") << QByteArray("\"/\\\\n\\n\\\"\"");
    }

    // Whatever bytes a path holds, the list reads back what was written,
    // and a path that needs no quoting is stored as it always was.
    void namesComeBackByteForByte()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, stored);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Vetrama.ini"));
        IniFile ini(path.toStdString());
        // Putting "/first.vtq" first makes the name under test land in File2, and the expected
        // "\nFile3=\n" after it shows the writer emits empty values for unused slots, which also
        // anchors the end of the stored value.
        const RecentTaskList list(Names{"/first.vtq", name.toStdString()});
        QVERIFY(WriteRecentTasks(ini, list).ok());
        const QByteArray text = readAll(path);
        QVERIFY2(text.contains("\nFile2=" + stored + "\nFile3=\n"), text.constData());
        // Decoding and re-encoding gives the same bytes only when the whole file is valid UTF-8;
        // invalid sequences would be replaced and differ.
        QVERIFY2(QString::fromUtf8(text).toUtf8() == text, "the file is UTF-8 text");
        QCOMPARE(ReadRecentTasks(IniFile(path.toStdString())).files(), list.files());
        // Written again unchanged.
        QVERIFY(WriteRecentTasks(ini, ReadRecentTasks(ini)).ok());
        QCOMPARE(readAll(path), text);
    }

    // Unquoted values are taken as they stand, apart from trimming blanks at the ends. A quoted
    // value is decoded only when it is wholly in the writer's form, including lower-case hex.
    // Otherwise, as with an unknown escape, a bare inner quote, a short \x or a trailing
    // backslash, it is kept verbatim with its quotes.
    void entriesReadAsBefore_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("name");

        QTest::newRow("backslashes") << QByteArray("/a\\n\\x41.vtq") << QByteArray("/a\\n\\x41.vtq");
        QTest::newRow("percent") << QByteArray("/100%20.vtq") << QByteArray("/100%20.vtq");
        QTest::newRow("raw bytes outside UTF-8") << QByteArray("/caf\xE9.vtq") << QByteArray("/caf\xE9.vtq");
        QTest::newRow("blanks around") << QByteArray("  /x.vtq \t") << QByteArray("/x.vtq");
        QTest::newRow("quote at one end only") << QByteArray("\"/x.vtq") << QByteArray("\"/x.vtq");
        QTest::newRow("quoted, unknown escape") << QByteArray("\"/a\\q.vtq\"") << QByteArray("\"/a\\q.vtq\"");
        QTest::newRow("quoted, bare quote inside")
            << QByteArray("\"/a\"b.vtq\"") << QByteArray("\"/a\"b.vtq\"");
        QTest::newRow("quoted, short \\x") << QByteArray("\"/a\\x4\"") << QByteArray("\"/a\\x4\"");
        QTest::newRow("quoted, ends in a backslash") << QByteArray("\"/a\\\"") << QByteArray("\"/a\\\"");
        QTest::newRow("quoted, lower-case hex") << QByteArray("\"/caf\\xe9\"") << QByteArray("/caf\xE9");
    }

    // Entries the file holds already, written by hand or by an older copy
    // of the program, read as they always did, unless quoted in the form
    // the program writes.
    void entriesReadAsBefore()
    {
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Vetrama.ini"));
        writeAll(path, "[Recent]\nFile1=" + value + "\n");
        QCOMPARE(ReadRecentTasks(IniFile(path.toStdString())).files(), Names{name.toStdString()});
    }

    void missingFileReadsAsEmpty()
    {
        QTemporaryDir dir;
        const IniFile ini(dir.filePath(QStringLiteral("none.ini")).toStdString());
        // A missing file gives an empty list, not an error.
        QVERIFY(ReadRecentTasks(ini).files().empty());
    }

    // A list the file holds already is not written again: without task
    // files there is no section, and a file stays byte for byte as it was.
    void unchangedListIsNotWritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Vetrama.ini"));
        // File1 and File3 with a gap and the same name read as the one-name list, so the write
        // finds it equal and leaves the file untouched.
        const QByteArray before = "[General]\nSave Position=1\n[Recent]\nFile1=/a.vtq\nFile3=/a.vtq\n";
        writeAll(path, before);
        IniFile ini(path.toStdString());
        QVERIFY(WriteRecentTasks(ini, RecentTaskList(Names{"/a.vtq"})).ok());
        QCOMPARE(readAll(path), before);
        const QString fresh = dir.filePath(QStringLiteral("fresh.ini"));
        IniFile freshIni(fresh.toStdString());
        // An empty list with no file present must not create the file.
        QVERIFY(WriteRecentTasks(freshIni, RecentTaskList()).ok());
        QVERIFY(!QFile::exists(fresh));
    }
};

QTEST_MAIN(TestRecentTasks)
#include "tst_recenttasks.moc"
