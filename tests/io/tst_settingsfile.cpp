/*
 * Tests the reading and writing of the program's INI settings and main window placement against
 * real files, each case in a fresh temporary folder. ReadSettings fills a Settings from an IniFile
 * and falls back to defaults for keys that are missing, malformed or out of range. WriteSettings
 * updates the same file in place and keeps the user's other lines, comments and letter case, while
 * WriteFormProps and ReadFormProps store and load the [Main Form] geometry. Further cases cover
 * paths that are no regular file or are too large, write-protected files, failed writes with their
 * messages, and closes repeated on damaged files, which must settle on one stable text.
 */
#include "io/FormProps.h"
#include "io/IniFile.h"
#include "io/SettingsFile.h"
#include "support/Rules.h"

#include "core/RuleNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace vetrama;

namespace {

// Empty when opening fails, so a path that was never written compares as empty.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A literal with its NUL bytes, all but the terminating one.
template<std::size_t N>
QByteArray bytes(const char (&text)[N])
{
    // N − 1 drops only the terminator, keeping embedded NULs that a plain const char* constructor
    // would stop at.
    return QByteArray(text, N - 1);
}

void writeAll(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(data), data.size());
}

// The lines of a section, its heading included, up to the blank line or the
// next heading that ends it; empty when the file has no such section.
QByteArray sectionOf(const QByteArray &file, const QByteArray &name)
{
    // The heading must match exactly, brackets and case included, and end its line; the walk then
    // goes a line at a time and stops before an empty line or one starting with '[', so
    // "[Rules]\nTie=exclude\n\n[X]" gives "[Rules]\nTie=exclude\n".
    const qsizetype start = file.indexOf("[" + name + "]\n");
    if (start < 0)
        return {};
    qsizetype end = file.indexOf('\n', start) + 1;
    while (end < file.size() && file[end] != '\n' && file[end] != '[')
        end = file.indexOf('\n', end) + 1;
    return file.mid(start, end - start);
}

// Joins the three rule names into one line, used as the failure message when two BranchRules
// differ.
QString describe(const BranchRules &rules)
{
    return QStringLiteral("%1 %2 %3")
        .arg(QLatin1String(ForcedZeroName(rules.forcedZero).data()),
             QLatin1String(TieRuleName(rules.tie).data()),
             QLatin1String(SearchOrderName(rules.order).data()));
}

} // namespace

// Registers BranchRules so that it can be a test data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(vetrama::BranchRules)

class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row; emplace destroys the previous folder
    // with its contents, so each case starts without a Vetrama.ini.
    void init()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
    }

    void readSemantics_data();
    void readSemantics();
    void replayInterval_data();
    void replayInterval();
    void detailedLog_data();
    void detailedLog();
    void branchRules_data();
    void branchRules();
    void language_data();
    void language();
    void printFontHeight_data();
    void printFontHeight();
    void unreadableFile_data();
    void unreadableFile();
    void offsetWrittenBackAsUnsigned();
    void firstTimeFileOrder();
    void writesKeepEverythingElse();
    void repeatedClosesKeepTheFileStable_data();
    void repeatedClosesKeepTheFileStable();
    void writeProtectedFileIsOnlyRead_data();
    void writeProtectedFileIsOnlyRead();
    void writeProtectionCheck_data();
    void writeProtectionCheck();
    void failedWrite_data();
    void failedWrite();
    void placementCoverage_data();
    void placementCoverage();
    void placementState_data();
    void placementState();
    void placementRoundTrip();

private:
    QString iniPath() const { return m_dir->filePath(QStringLiteral("Vetrama.ini")); }

    // What a close writes: the settings, then the placement from a file of
    // its own on the same path.
    QByteArray close(const Settings &settings) const
    {
        // The lambdas give QCOMPARE a void function to return from on failure, which this
        // QByteArray-returning helper is not; the failure is still recorded.
        IniFile ini(iniPath().toStdString());
        [&] { QCOMPARE(WriteSettings(ini, settings).ok(), true); }();
        // The placement goes through a second IniFile on the same path, so it must build on the
        // file that the settings write has just left.
        IniFile placementIni(iniPath().toStdString());
        const FormPlacement placement{WindowPlacementState::Normal, 30, 40, 700, 500};
        [&] { QCOMPARE(WriteFormProps(placementIni, "Main Form", TProps::All, placement).ok(), true); }();
        return readAll(iniPath());
    }

    // Optional so that init can replace it with a new folder for each case.
    std::optional<QTemporaryDir> m_dir;
};

void TestSettingsFile::readSemantics_data()
{
    QTest::addColumn<QByteArray>("content"); // null: no file at all
    QTest::addColumn<bool>("savePosition");
    QTest::addColumn<int>("randMin");
    QTest::addColumn<int>("randMax");
    QTest::addColumn<int>("printOffset");
    QTest::addColumn<QString>("fontName");
    QTest::addColumn<int>("fontHeight");
    QTest::addColumn<uint>("colour");

    const QString courier = QStringLiteral("Courier New");
    // No file and an empty file give the same defaults: costs 1 to 10, offset 100, Courier New at
    // height −12, colour 0.
    QTest::newRow("no file") << QByteArray() << true << 1 << 10 << 100 << courier << -12 << 0u;
    QTest::newRow("empty file") << QByteArray("") << true << 1 << 10 << 100 << courier << -12 << 0u;
    QTest::newRow("all keys") << QByteArray(
        "[General]\nSave Position=0\nMinimal Cost=-5\nMaximal Cost=2147483647\n"
        "[Print]\nOffset=250\nColor=255\nFont=Liberation Mono\nFont Height=-16\n")
                              << false << -5 << 2147483647 << 250 << QStringLiteral("Liberation Mono") << -16
                              << 255u;
    // 'yes' leaves the default true, 0 reads as false, and any other number, 2 included, reads as
    // true.
    QTest::newRow("save position yes")
        << QByteArray("[General]\nSave Position=yes\n") << true << 1 << 10 << 100 << courier << -12 << 0u;
    QTest::newRow("save position 0") << QByteArray("[General]\nSave Position=0\n") << false << 1 << 10 << 100
                                     << courier << -12 << 0u;
    QTest::newRow("save position 2") << QByteArray("[General]\nSave Position=2\n") << true << 1 << 10 << 100
                                     << courier << -12 << 0u;
    // The offset is kept in 16 unsigned bits: −1 reads as 65535 and 65536 wraps to 0.
    QTest::newRow("offset -1") << QByteArray("[Print]\nOffset=-1\n") << true << 1 << 10 << 65535 << courier
                               << -12 << 0u;
    QTest::newRow("offset 65536") << QByteArray("[Print]\nOffset=65536\n") << true << 1 << 10 << 0 << courier
                                  << -12 << 0u;
    // Numbers may be hexadecimal with a 0x or 0X prefix, so 0x64 is 100; a bare prefix is
    // malformed and leaves the default.
    QTest::newRow("offset 0x64") << QByteArray("[Print]\nOffset=0x64\n") << true << 1 << 10 << 100 << courier
                                 << -12 << 0u;
    QTest::newRow("colour 0X00FF8000") << QByteArray("[Print]\nColor=0X00FF8000\n") << true << 1 << 10 << 100
                                       << courier << -12 << 0x00FF8000u;
    QTest::newRow("bare 0x is malformed")
        << QByteArray("[Print]\nOffset=0x\n") << true << 1 << 10 << 100 << courier << -12 << 0u;
    // Section and key names match in any letter case.
    QTest::newRow("other letter case")
        << QByteArray("[GENERAL]\nminimal cost=7\nMAXIMAL COST=8\n[print]\nfont height=-20\n") << true << 7
        << 8 << 100 << courier << -20 << 0u;
    // A value that is not a whole number, an empty value, or one beyond the int range such as
    // 2147483648 leaves that key at its default.
    QTest::newRow("malformed and out of range") << QByteArray(
        "[General]\nMinimal Cost=abc\nMaximal Cost=2147483648\n[Print]\nOffset=\nFont Height=1.5\n")
                                                << true << 1 << 10 << 100 << courier << -12 << 0u;
    // An empty font name is taken as given, not replaced by the default.
    QTest::newRow("empty font") << QByteArray("[Print]\nFont=\n") << true << 1 << 10 << 100 << QString()
                                << -12 << 0u;
    QTest::newRow("blanks around values")
        << QByteArray("[General]\nMinimal Cost = 3 \n") << true << 3 << 10 << 100 << courier << -12 << 0u;
}

void TestSettingsFile::readSemantics()
{
    QFETCH(QByteArray, content);
    if (!content.isNull())
        writeAll(iniPath(), content);

    // Each field starts away from what any row expects, so a match shows that the read assigned
    // it, defaults included, rather than leaving the old value.
    Settings settings;
    settings.SavePosition = !settings.SavePosition;
    settings.RandMin = 42;
    settings.PrintFont.style = FontBold;
    const IniFile ini(iniPath().toStdString());
    ReadSettings(ini, settings);

    QTEST(settings.SavePosition, "savePosition");
    QTEST(int(settings.RandMin), "randMin");
    QTEST(int(settings.RandMax), "randMax");
    QTEST(int(settings.PrintOffset), "printOffset");
    QTEST(QString::fromStdString(settings.PrintFont.name), "fontName");
    QTEST(settings.PrintFont.height, "fontHeight");
    QTEST(uint(settings.PrintFont.colour), "colour");
    // The style is never stored: a read always starts a plain font.
    QCOMPARE(int(settings.PrintFont.style), 0);
    // Reading never creates the file.
    QCOMPARE(QFile::exists(iniPath()), !content.isNull());
}

void TestSettingsFile::replayInterval_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("interval");

    // Only 0 to 60000 are accepted; a missing, negative, larger or malformed value reads as 1000.
    QTest::newRow("missing") << QByteArray("[Print]\nOffset=5\n") << 1000;
    QTest::newRow("given") << QByteArray("[Replay]\nInterval=250\n") << 250;
    QTest::newRow("zero") << QByteArray("[Replay]\nInterval=0\n") << 0;
    QTest::newRow("a minute") << QByteArray("[Replay]\nInterval=60000\n") << 60000;
    QTest::newRow("negative") << QByteArray("[Replay]\nInterval=-1\n") << 1000;
    QTest::newRow("over a minute") << QByteArray("[Replay]\nInterval=60001\n") << 1000;
    QTest::newRow("malformed") << QByteArray("[Replay]\nInterval=1s\n") << 1000;
}

// The interval has a section of its own; a write puts it back as read and
// keeps the lines around it.
void TestSettingsFile::replayInterval()
{
    QFETCH(QByteArray, content);
    QFETCH(int, interval);
    // A leading comment line shows that the write leaves earlier lines in place.
    writeAll(iniPath(), "; mine\n" + content);
    IniFile ini(iniPath().toStdString());
    Settings settings;
    // No row expects 7, so the comparison proves the read set the interval.
    settings.ReplayInterval = 7;
    ReadSettings(ini, settings);
    QCOMPARE(int(settings.ReplayInterval), interval);

    QCOMPARE(WriteSettings(ini, settings).ok(), true);
    const QByteArray written = readAll(iniPath());
    QVERIFY(written.startsWith("; mine\n"));
    QVERIFY(written.contains(QByteArray("[Replay]\nInterval=") + QByteArray::number(interval) + '\n'));
    Settings reread;
    // A second IniFile on the same path reads the written file back, and every field must survive
    // the round trip.
    ReadSettings(IniFile(iniPath().toStdString()), reread);
    QCOMPARE(reread, settings);
}

void TestSettingsFile::detailedLog_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("read");
    QTest::addColumn<bool>("set");
    QTest::addColumn<QByteArray>("section"); // what the file holds after the write

    // A file that never had the detailed log on gains nothing; once it is
    // on, its section stays, also when it is turned off again.
    QTest::newRow("never on") << QByteArray("[Print]\nOffset=5\n") << false << false << QByteArray();
    QTest::newRow("turned on") << QByteArray("[Print]\nOffset=5\n") << false << true
                               << QByteArray("[Log]\nDetailed=1\n");
    QTest::newRow("kept on") << QByteArray("[Log]\nDetailed=1\n") << true << true
                             << QByteArray("[Log]\nDetailed=1\n");
    QTest::newRow("turned off") << QByteArray("[Log]\nDetailed=1\n") << true << false
                                << QByteArray("[Log]\nDetailed=0\n");
    // 'yes' is not a number, so it reads as off; since the file already has the section, the write
    // states the off value there.
    QTest::newRow("malformed") << QByteArray("[Log]\nDetailed=yes\n") << false << false
                               << QByteArray("[Log]\nDetailed=0\n");
}

void TestSettingsFile::detailedLog()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, read);
    QFETCH(bool, set);
    QFETCH(QByteArray, section);
    writeAll(iniPath(), content);
    IniFile ini(iniPath().toStdString());
    Settings settings;
    // Starting opposite to the expected value shows that the read assigned it.
    settings.DetailedLog = !read;
    ReadSettings(ini, settings);
    QCOMPARE(settings.DetailedLog, read);

    settings.DetailedLog = set;
    QCOMPARE(WriteSettings(ini, settings).ok(), true);
    const QByteArray written = readAll(iniPath());
    // With no section expected, the write must not add [Log] at all.
    if (section.isEmpty())
        QVERIFY2(!written.contains("[Log]"), written.constData());
    else
        QVERIFY2(written.contains(section), written.constData());
    Settings reread;
    ReadSettings(IniFile(iniPath().toStdString()), reread);
    QCOMPARE(reread, settings);
}

void TestSettingsFile::branchRules_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<BranchRules>("read");
    QTest::addColumn<BranchRules>("set");
    QTest::addColumn<QByteArray>("section"); // the file's [Rules] after the write

    const BranchRules defaults;
    // As the rows below show, infinite, exclude and bestFirst each move one rule away from the
    // defaults, and all moves all three.
    const auto [infinite, exclude, bestFirst, all] = test::OtherRules{};
    const QByteArray other("[Print]\nOffset=5\n");
    // The section as written when all three rules differ from the defaults, with keys in the order
    // ForcedZero, Tie, Order.
    const QByteArray allWritten("[Rules]\nForcedZero=infinite\nTie=exclude\nOrder=best-first\n");

    // A file without the section reads the defaults and gains nothing while
    // they hold; each rule set otherwise writes its key alone.
    QTest::newRow("defaults kept") << other << defaults << defaults << QByteArray();
    QTest::newRow("infinite") << other << defaults << infinite
                              << QByteArray("[Rules]\nForcedZero=infinite\n");
    QTest::newRow("exclude") << other << defaults << exclude << QByteArray("[Rules]\nTie=exclude\n");
    QTest::newRow("best first") << other << defaults << bestFirst
                                << QByteArray("[Rules]\nOrder=best-first\n");
    QTest::newRow("all three") << other << defaults << all << allWritten;
    QTest::newRow("all read and kept") << allWritten << all << all << allWritten;
    // Keys the file holds stay up to date, also back at the defaults.
    QTest::newRow("back to the defaults")
        << allWritten << all << defaults
        << QByteArray("[Rules]\nForcedZero=zero\nTie=include\nOrder=descent\n");
    QTest::newRow("one back, others kept")
        << allWritten << all << bestFirst
        << QByteArray("[Rules]\nForcedZero=zero\nTie=include\nOrder=best-first\n");
    // A key the user wrote with a default value stays in the file on write.
    QTest::newRow("a default written by hand") << QByteArray("[Rules]\nTie=include\n") << defaults << defaults
                                               << QByteArray("[Rules]\nTie=include\n");
    // A value that is not one of the words, in any other case or spelling,
    // reads as the default.
    QTest::newRow("junk") << QByteArray("[Rules]\nForcedZero=Infinite\nTie=yes\nOrder=\n") << defaults
                          << defaults << QByteArray("[Rules]\nForcedZero=zero\nTie=include\nOrder=descent\n");
    // Each key is judged on its own: the valid word is read, the misspelt ones fall back, and all
    // three are then written in full.
    QTest::newRow("junk beside a word")
        << QByteArray("[Rules]\nForcedZero=infinity\nTie=exclude\nOrder=best first\n") << exclude << exclude
        << QByteArray("[Rules]\nForcedZero=zero\nTie=exclude\nOrder=descent\n");
}

void TestSettingsFile::branchRules()
{
    QFETCH(QByteArray, content);
    QFETCH(BranchRules, read);
    QFETCH(BranchRules, set);
    QFETCH(QByteArray, section);
    writeAll(iniPath(), content);
    IniFile ini(iniPath().toStdString());
    Settings settings;
    // Whatever the settings held before, the file decides.
    settings.Rules = {ForcedZero::Infinite, TieRule::Exclude, SearchOrder::BestFirst};
    // When the row expects exactly these rules, the start switches to the defaults so that it
    // still differs from the expected read.
    if (read == settings.Rules)
        settings.Rules = {};
    ReadSettings(ini, settings);
    QVERIFY2(settings.Rules == read, qPrintable(describe(settings.Rules)));

    settings.Rules = set;
    QCOMPARE(WriteSettings(ini, settings).ok(), true);
    const QByteArray written = readAll(iniPath());
    // Only the [Rules] section is compared, up to its end, so keys elsewhere do not matter.
    QCOMPARE(sectionOf(written, "Rules"), section);
    Settings reread;
    ReadSettings(IniFile(iniPath().toStdString()), reread);
    QVERIFY2(reread.Rules == set, qPrintable(describe(reread.Rules)));
    QCOMPARE(reread, settings);
}

void TestSettingsFile::language_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("read");
    QTest::addColumn<int>("set");
    QTest::addColumn<QByteArray>("section"); // the file's [Language] after the write

    const auto automatic = static_cast<int>(LanguageChoice::Automatic);
    const auto russian = static_cast<int>(LanguageChoice::Russian);
    const auto english = static_cast<int>(LanguageChoice::English);
    const QByteArray other("[Print]\nOffset=5\n");
    // Automatic is the default and, like the rules, is not written to a file that lacks the
    // section.
    QTest::newRow("automatic adds nothing") << other << automatic << automatic << QByteArray();
    QTest::newRow("english chosen") << other << automatic << english
                                    << QByteArray("[Language]\nLanguage=en\n");
    QTest::newRow("russian chosen") << other << automatic << russian
                                    << QByteArray("[Language]\nLanguage=ru\n");
    QTest::newRow("read and kept") << QByteArray("[Language]\nLanguage=en\n") << english << english
                                   << QByteArray("[Language]\nLanguage=en\n");
    // Once the section exists, automatic is written out as 'auto'.
    QTest::newRow("back to automatic") << QByteArray("[Language]\nLanguage=ru\n") << russian << automatic
                                       << QByteArray("[Language]\nLanguage=auto\n");
    // Language words are exact: 'English' is not 'en' and reads as automatic.
    QTest::newRow("junk") << QByteArray("[Language]\nLanguage=English\n") << automatic << automatic
                          << QByteArray("[Language]\nLanguage=auto\n");
}

void TestSettingsFile::language()
{
    QFETCH(QByteArray, content);
    QFETCH(int, read);
    QFETCH(int, set);
    QFETCH(QByteArray, section);
    writeAll(iniPath(), content);
    IniFile ini(iniPath().toStdString());
    Settings settings;
    // The start differs from the expected read: Russian when English is expected, English
    // otherwise.
    settings.Language = read == static_cast<int>(LanguageChoice::English) ? LanguageChoice::Russian
                                                                          : LanguageChoice::English;
    ReadSettings(ini, settings);
    QCOMPARE(static_cast<int>(settings.Language), read);

    settings.Language = static_cast<LanguageChoice>(set);
    QCOMPARE(WriteSettings(ini, settings).ok(), true);
    QCOMPARE(sectionOf(readAll(iniPath()), "Language"), section);
    Settings reread;
    ReadSettings(IniFile(iniPath().toStdString()), reread);
    QCOMPARE(reread, settings);
}

void TestSettingsFile::printFontHeight_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("height");

    // Heights from −400 to 400 are kept; anything outside, up to the int limits, reads as the
    // default −12.
    QTest::newRow("lowest int") << QByteArray("-2147483648") << -12;
    QTest::newRow("highest int") << QByteArray("2147483647") << -12;
    QTest::newRow("-401") << QByteArray("-401") << -12;
    QTest::newRow("401") << QByteArray("401") << -12;
    QTest::newRow("-400: character height") << QByteArray("-400") << -400;
    QTest::newRow("400: cell height") << QByteArray("400") << 400;
    QTest::newRow("-1") << QByteArray("-1") << -1;
    QTest::newRow("1") << QByteArray("1") << 1;
    // 0 is kept and not treated as missing.
    QTest::newRow("0: the default size") << QByteArray("0") << 0;
    // A sign before a hex number is allowed: 0x190 is 1×256 + 9×16 = 400, so this reads as −400.
    QTest::newRow("-0x190") << QByteArray("-0x190") << -400;
}

// A height no page can hold reads as the default, and the close writes
// back what was read.
void TestSettingsFile::printFontHeight()
{
    QFETCH(QByteArray, value);
    QFETCH(int, height);
    writeAll(iniPath(), "[Print]\nFont Height=" + value + "\n");
    IniFile ini(iniPath().toStdString());
    Settings settings;
    ReadSettings(ini, settings);
    QCOMPARE(settings.PrintFont.height, height);

    QCOMPARE(WriteSettings(ini, settings).ok(), true);
    // The leading line break anchors the match to a whole Font Height key.
    QVERIFY(readAll(iniPath()).contains("\nFont Height=" + QByteArray::number(height) + "\n"));
}

void TestSettingsFile::unreadableFile_data()
{
    // kind is a keyword for what to create at the settings path or, when it starts with '/', a
    // device to link the path to.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason"); // empty: read as usual

    QTest::newRow("FIFO") << "fifo"
                          << "Not a regular file";
    QTest::newRow("link to /dev/zero") << "/dev/zero"
                                       << "Not a regular file";
    QTest::newRow("link to /dev/null") << "/dev/null"
                                       << "Not a regular file";
    // A folder at the path is refused as denied access, not as an irregular file.
    QTest::newRow("folder") << "folder"
                            << "File access denied";
    // The size bound is inclusive: a file of exactly MaxIniFileSize bytes is read, and one byte
    // more is refused.
    QTest::newRow("one byte over 1 MiB") << "large"
                                         << "File too large";
    QTest::newRow("1 MiB") << "at the bound"
                           << "";
}

// What is not a regular file of a sane size reads as no file, without a
// byte of it being read (a FIFO with no writer would hold the read for
// good, a device would never end), and is never written over.
void TestSettingsFile::unreadableFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    // Encoded for the POSIX calls below, which take the name in the local 8-bit encoding.
    const QByteArray path = QFile::encodeName(iniPath());
    // The keys a read would find.
    QByteArray content = "[General]\nMinimal Cost=7\n;";
    // The trailing ';' opens a comment that the 'x' padding fills, so with its final line break
    // the file is exactly MaxIniFileSize bytes and still holds one key.
    content += QByteArray(qsizetype(MaxIniFileSize) - content.size() - 1, 'x') + '\n';
    // 'fifo' and 'folder' are matched by name and a leading '/' marks a link target; every other
    // kind writes the padded content, one byte longer for 'large'.
    if (kind == QLatin1String("fifo"))
        QVERIFY(::mkfifo(path.constData(), 0644) == 0);
    else if (kind.startsWith(QLatin1Char('/')))
        QVERIFY(QFile::link(kind, iniPath()));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Vetrama.ini")));
    else
        writeAll(iniPath(), kind == QLatin1String("large") ? content + '\n' : content);

    // ReadIniFile reports why the path was refused, and the reason text must match exactly.
    const IniSnapshot snapshot = ReadIniFile(path.toStdString());
    QCOMPARE(QString::fromStdString(snapshot.error ? snapshot.error->reason : std::string()), reason);
    IniFile ini(path.toStdString());
    Settings settings;
    ReadSettings(ini, settings);
    // A refused path reads as no file, so RandMin takes the default instead of the 7 inside.
    QCOMPARE(settings.RandMin, reason.isEmpty() ? 7 : Settings{}.RandMin);
    if (reason.isEmpty())
        return;

    // A changed value is then written; the write must fail with the read's reason and name the
    // path in both its message and its file name.
    settings.RandMin = 9;
    const auto written = WriteSettings(ini, settings);
    const IniWriteError *error = written.failure();
    QVERIFY(error);
    QCOMPARE(QString::fromStdString(error->reason), reason);
    QCOMPARE(QString::fromStdString(error->message), QStringLiteral("Unable to write to ") + iniPath());
    QCOMPARE(QString::fromStdString(error->fileName), iniPath());
    // Left as it was.
    const QFileInfo after(iniPath());
    // Each path must still be what it was: the FIFO a special file, the link aimed at its device,
    // the folder a folder, the large file unchanged byte for byte.
    if (kind == QLatin1String("fifo"))
        QVERIFY(!after.isFile() && !after.isDir() && !after.isSymLink() && after.exists());
    else if (kind.startsWith(QLatin1Char('/')))
        QCOMPARE(after.symLinkTarget(), kind);
    else if (kind == QLatin1String("folder"))
        QVERIFY(after.isDir());
    else
        QCOMPARE(readAll(iniPath()), content + '\n');
    // The folder holds that one entry, so no temporary or backup file was left beside it.
    QCOMPARE(
        QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral("Vetrama.ini")});
}

void TestSettingsFile::offsetWrittenBackAsUnsigned()
{
    writeAll(iniPath(), "[Print]\nOffset=-1\n");
    IniFile ini(iniPath().toStdString());
    Settings settings;
    ReadSettings(ini, settings);
    QCOMPARE(WriteSettings(ini, settings).ok(), true);
    // −1 reads as 65535 and is written back in that unsigned form.
    QVERIFY(readAll(iniPath()).contains("\nOffset=65535\n"));
}

void TestSettingsFile::firstTimeFileOrder()
{
    IniFile ini(iniPath().toStdString());
    Settings settings;
    settings.PrintFont.colour = 0x80000008u; // a system colour: the sign bit set
    QCOMPARE(WriteSettings(ini, settings).ok(), true);
    // The placement saver opens the file on its own, right after.
    IniFile placementIni(iniPath().toStdString());
    const FormPlacement placement{WindowPlacementState::Normal, 30, 40, 700, 500};
    QCOMPARE(WriteFormProps(placementIni, "Main Form", TProps::All, placement).ok(), true);

    // Sections come as General, Print, Replay, then Main Form, each but the last followed by two
    // empty lines; Log, Rules and Language are absent because they hold defaults. The colour is
    // stored signed: 0x80000008 is 2147483656, less 2^32 gives −2147483640. Main Form keys go
    // State, Width, Height, Left, Top, with Normal stored as 1.
    QCOMPARE(readAll(iniPath()), QByteArray("[General]\n"
                                            "Save Position=1\n"
                                            "Minimal Cost=1\n"
                                            "Maximal Cost=10\n"
                                            "\n\n"
                                            "[Print]\n"
                                            "Offset=100\n"
                                            "Color=-2147483640\n"
                                            "Font=Courier New\n"
                                            "Font Height=-12\n"
                                            "\n\n"
                                            "[Replay]\n"
                                            "Interval=1000\n"
                                            "\n\n"
                                            "[Main Form]\n"
                                            "State=1\n"
                                            "Width=700\n"
                                            "Height=500\n"
                                            "Left=30\n"
                                            "Top=40\n"));

    Settings reread;
    // Reading back through the first IniFile must turn the signed text into the original unsigned
    // colour.
    ReadSettings(ini, reread);
    QCOMPARE(reread.PrintFont.colour, 0x80000008u);
    QVERIFY(reread == settings);
}

void TestSettingsFile::writesKeepEverythingElse()
{
    // Settings holds its defaults apart from RandMin, so the existing lower-case 'save position=0'
    // line keeps its spelling and place but gets 1.
    writeAll(iniPath(), "; kept by hand\n"
                        "[Other]\n"
                        "Mine=yes\n"
                        "\n"
                        "[GENERAL]\n"
                        "save position=0\n"
                        "Extra=1\n");
    IniFile ini(iniPath().toStdString());
    Settings settings;
    settings.RandMin = -3;
    QCOMPARE(WriteSettings(ini, settings).ok(), true);

    const QByteArray text = readAll(iniPath());
    // Lines the program does not write stay byte for byte where they were;
    // new keys follow the last key of their section.
    QVERIFY2(text.startsWith("; kept by hand\n[Other]\nMine=yes\n\n[GENERAL]\nsave position=1\nExtra=1\n"
                             "Minimal Cost=-3\nMaximal Cost=10\n\n\n[Print]\n"),
             text.constData());
    // Counting without the first letter catches a second key in either case, so the existing line
    // was updated and no 'Save Position' was added.
    QCOMPARE(text.count("ave position"), 1);
    // Lookups ignore case: 'other' and 'mine' find '[Other]' and 'Mine'.
    QCOMPARE(ini.readString("other", "mine", "no"), std::string("yes"));
    // Nothing is left beside the file.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Vetrama.ini")});
}

void TestSettingsFile::repeatedClosesKeepTheFileStable_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("randMin");
    QTest::addColumn<int>("randMax");

    // Every row holds "Minimal Cost" and "Maximal Cost" under [General], as
    // the user meant them, after something hostile.
    QTest::newRow("header without ] and a comment")
        << QByteArray("[General\n; my settings\nMinimal Cost=7\n") << 7 << 10;
    // A heading missing its ']' still opens its section, so the keys below it are read and written
    // back there.
    QTest::newRow("header without ], no comment")
        << QByteArray("[General\nMinimal Cost=7\nMaximal Cost=9\n") << 7 << 9;
    // Trailing blanks in a broken heading are ignored, and comments around the keys must come back
    // in place.
    QTest::newRow("header without ] between comments")
        << QByteArray("; top\n\n[General  \n; mine\nMinimal Cost=7\n[Print\n; font\nOffset=5\n; end\n") << 7
        << 10;
    // A leading blank inside a broken heading is ignored too, and the last line is read without a
    // final line break.
    QTest::newRow("two broken headers, last line unended")
        << QByteArray("[Print\nOffset=5\n[ General\nMaximal Cost=9\nMinimal Cost=7") << 7 << 9;
    // A NUL byte in a comment does not cut the file short: the keys after it are still read.
    QTest::newRow("NUL byte before the keys")
        << bytes("[General]\n; a NUL \0 here\nMaximal Cost=9\nMinimal Cost=7\n") << 7 << 9;
    // A NUL inside a value makes it malformed, so Maximal Cost stays at 10.
    QTest::newRow("NUL byte in a value") << bytes("[General]\nMaximal Cost=9\0\nMinimal Cost=7\n") << 7 << 10;
    // CR LF and a lone CR both end a line; 'not a key' has no '=' and is kept as text.
    QTest::newRow("CR LF and lone CR line ends")
        << QByteArray("[General]\r\nMinimal Cost=7\r\nnot a key\r\rMaximal Cost=9\r") << 7 << 9;
    // Text before any heading and lines without '=' are kept; a section named twice, in any case,
    // is read in both places, so the key under the second [general] counts.
    QTest::newRow("lines without a key, section twice")
        << QByteArray("stray text\n[General]\njust words\n[Other]\nx=1\n[general]\nMinimal Cost=7\n") << 7
        << 10;
}

void TestSettingsFile::repeatedClosesKeepTheFileStable()
{
    QFETCH(QByteArray, content);
    QFETCH(int, randMin);
    QFETCH(int, randMax);
    writeAll(iniPath(), content);

    Settings settings;
    ReadSettings(IniFile(iniPath().toStdString()), settings);
    QCOMPARE(settings.RandMin, randMin);
    QCOMPARE(settings.RandMax, randMax);

    // Each close reads the file anew; the second and third must leave exactly the bytes of the
    // first, so the text settles after one close.
    const QByteArray first = close(settings);
    QCOMPARE(close(settings), first);
    QCOMPARE(close(settings), first);

    // Nothing the user wrote was dropped or copied: every line that holds
    // no key the program writes is there once, in its place.
    qsizetype from = 0;
    // Only non-blank lines without '=' are checked, since key lines may be rewritten or moved;
    // each must occur as often as in the input and in the input's order, as 'from' only moves
    // forward.
    for (const QByteArray &line : content.split('\n')) {
        if (line.contains('=') || line.trimmed().isEmpty())
            continue;
        QCOMPARE(first.count(line), content.count(line));
        from = first.indexOf(line, from);
        QVERIFY2(from >= 0, line.constData());
    }
    // The broken headings must not lead to a second Minimal Cost key.
    QCOMPARE(first.count("Minimal Cost="), 1);
    Settings reread;
    ReadSettings(IniFile(iniPath().toStdString()), reread);
    QCOMPARE(reread, settings);
}

namespace {

// Passed to IniFile as its protection check: every path counts as protected, whatever its mode.
bool protectedFile(const std::string &)
{
    return true;
}

// The opposite check: every path counts as writable.
bool writableFile(const std::string &)
{
    return false;
}

} // namespace

void TestSettingsFile::writeProtectedFileIsOnlyRead_data()
{
    QTest::addColumn<bool>("isProtected");
    QTest::newRow("protected") << true;
    QTest::newRow("writable") << false;
}

void TestSettingsFile::writeProtectedFileIsOnlyRead()
{
    QFETCH(bool, isProtected);
    const QByteArray content = "[General]\nMinimal Cost=3\n";
    writeAll(iniPath(), content);

    IniFile ini(iniPath().toStdString(), isProtected ? protectedFile : writableFile);
    Settings settings;
    ReadSettings(ini, settings);
    QCOMPARE(settings.RandMin, 3);
    settings.RandMin = 4;
    // Writes to a protected file still report success; only the file's bytes show whether anything
    // was written.
    QCOMPARE(WriteSettings(ini, settings).ok(), true);
    QCOMPARE(WriteFormProps(ini, "Main Form", TProps::All, FormPlacement{}).ok(), true);
    // The bytes stay unchanged exactly when the file is protected; for a writable one, the new
    // Minimal Cost changes them.
    QCOMPARE(readAll(iniPath()) == content, isProtected);
}

void TestSettingsFile::writeProtectionCheck_data()
{
    QTest::addColumn<QString>("name"); // relative to the test's folder
    QTest::addColumn<int>("mode");     // 0: left as created
    QTest::addColumn<bool>("isProtected");

    // A path that does not exist yet, even under a missing folder, is not protected, and neither
    // is a folder.
    QTest::newRow("missing file") << QStringLiteral("Vetrama.ini") << 0 << false;
    QTest::newRow("missing folder") << QStringLiteral("missing/Vetrama.ini") << 0 << false;
    QTest::newRow("writable file") << QStringLiteral("existing.ini") << 0644 << false;
    QTest::newRow("a folder") << QStringLiteral("folder.ini") << 0 << false;
    QTest::newRow("mode 0444") << QStringLiteral("existing.ini") << 0444 << true;
    // Writable for none, root included: the file writer refuses it.
    QTest::newRow("mode 0400") << QStringLiteral("existing.ini") << 0400 << true;
}

void TestSettingsFile::writeProtectionCheck()
{
    QFETCH(QString, name);
    QFETCH(int, mode);
    QFETCH(bool, isProtected);
    const QString path = m_dir->filePath(name);
    if (name == QStringLiteral("folder.ini"))
        QVERIFY(QDir(m_dir->path()).mkdir(name));
    // Only rows with a mode create a file and then chmod it; mode 0 leaves the path as it is.
    if (mode != 0) {
        writeAll(path, "[General]\n");
        QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0);
    }
    QCOMPARE(IsWriteProtected(path.toStdString()), isProtected);
}

void TestSettingsFile::failedWrite_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QString>("shownPath"); // as the message quotes it
    // All fail for root too.
    QTest::newRow("folder missing") << QStringLiteral("missing/Vetrama.ini")
                                    << QStringLiteral("missing/Vetrama.ini");
    QTest::newRow("target is a folder") << QStringLiteral("Vetrama.ini") << QStringLiteral("Vetrama.ini");
    // The message escapes control characters: line feed as \n, tab as \t, and others as \x with
    // upper-case hex, here 0x01 and 0x7F.
    QTest::newRow("control characters in the name") << QStringLiteral("new\nline\x01\x7F\t/Vetrama.ini")
                                                    << QStringLiteral("new\\nline\\x01\\x7F\\t/Vetrama.ini");
}

void TestSettingsFile::failedWrite()
{
    QFETCH(QString, relativePath);
    QFETCH(QString, shownPath);
    QDir dir(m_dir->path());
    // For this row Vetrama.ini is a folder holding a file, which must survive the failed write.
    if (relativePath == QStringLiteral("Vetrama.ini")) {
        QVERIFY(dir.mkdir(relativePath));
        writeAll(dir.filePath(QStringLiteral("Vetrama.ini/keep")), "kept");
    }
    // A relative name is reported with its full path.
    QVERIFY(QDir::setCurrent(m_dir->path()));
    IniFile ini(relativePath.toStdString());
    Settings settings;
    settings.RandMin = 5;

    const auto written = WriteSettings(ini, settings);
    const IniWriteError *error = written.failure();
    QVERIFY(error);
    // The message quotes the absolute, cleaned path built from the working folder and the relative
    // name.
    QCOMPARE(QString::fromStdString(error->message), QStringLiteral("Unable to write to ")
                                                         + QDir::cleanPath(dir.absolutePath())
                                                         + QLatin1Char('/') + shownPath);

    // Nothing else was created or replaced, and the settings are intact.
    QCOMPARE(settings.RandMin, 5);
    QCOMPARE(readAll(dir.filePath(QStringLiteral("Vetrama.ini/keep"))),
             relativePath == QStringLiteral("Vetrama.ini") ? QByteArray("kept") : QByteArray());
    // No file, temporary or final, is left in the folder.
    QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    // The working folder is moved out before init removes this one for the next case.
    QVERIFY(QDir::setCurrent(QDir::tempPath()));
}

void TestSettingsFile::placementCoverage_data()
{
    QTest::addColumn<TProps>("props");
    QTest::addColumn<bool>("state");
    QTest::addColumn<bool>("size");
    QTest::addColumn<bool>("position");
    QTest::addColumn<QByteArray>("written");

    // Maximized is written as State=3, and the geometry comes straight from the placement below.
    const QByteArray st = "State=3\n";
    const QByteArray sz = "Width=640\nHeight=480\n";
    const QByteArray ps = "Left=-8\nTop=20\n";
    // Keys appear in the fixed order State, Width, Height, Left, Top, limited to the groups that
    // the props name.
    QTest::newRow("All") << TProps::All << true << true << true << st + sz + ps;
    QTest::newRow("Position") << TProps::Position << false << false << true << ps;
    QTest::newRow("Size") << TProps::Size << false << true << false << sz;
    QTest::newRow("State") << TProps::State << true << false << false << st;
    QTest::newRow("PosAndSize") << TProps::PosAndSize << false << true << true << sz + ps;
    QTest::newRow("PosAndState") << TProps::PosAndState << true << false << true << st + ps;
    QTest::newRow("SizeAndState") << TProps::SizeAndState << true << true << false << st + sz;
}

void TestSettingsFile::placementCoverage()
{
    QFETCH(TProps, props);
    QFETCH(bool, state);
    QFETCH(bool, size);
    QFETCH(bool, position);
    QFETCH(QByteArray, written);

    IniFile ini(iniPath().toStdString());
    const FormPlacement placement{WindowPlacementState::Maximized, -8, 20, 640, 480};
    QCOMPARE(WriteFormProps(ini, "Main Form", props, placement).ok(), true);
    // The file was empty before, so it holds one section with exactly the covered keys.
    QCOMPARE(readAll(iniPath()), "[Main Form]\n" + written);

    // Loading sees only what the props cover, whatever the file holds.
    writeAll(iniPath(), "[main form]\nState=2\nWidth=700\nHeight=500\nLeft=11\nTop=12\n");
    // The current geometry differs from the file's, so a covered field must show the file's value.
    const FormPlacement current{WindowPlacementState::Normal, 1, 2, 589, 460};
    const LoadedPlacement loaded = ReadFormProps(ini, "Main Form", props, current);
    QCOMPARE(loaded.state.has_value(), state);
    QCOMPARE(loaded.width.has_value(), size);
    QCOMPARE(loaded.height.has_value(), size);
    QCOMPARE(loaded.left.has_value(), position);
    QCOMPARE(loaded.top.has_value(), position);
    if (state)
        QCOMPARE(*loaded.state, WindowPlacementState::Minimized);
    if (size)
        QCOMPARE(std::pair(*loaded.width, *loaded.height), std::pair(700, 500));
    if (position)
        QCOMPARE(std::pair(*loaded.left, *loaded.top), std::pair(11, 12));
}

void TestSettingsFile::placementState_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<int>("state"); // 0: left unchanged

    // Without [Main Form], and for a state that is not a number, the current Normal (1) comes
    // back; 0 and 4, numbers outside 1 to 3, give no state at all.
    QTest::newRow("no section") << QByteArray("[General]\nState=3\n") << 1;
    QTest::newRow("1") << QByteArray("[Main Form]\nState=1\n") << 1;
    QTest::newRow("2") << QByteArray("[Main Form]\nState=2\n") << 2;
    QTest::newRow("3") << QByteArray("[Main Form]\nState=3\n") << 3;
    QTest::newRow("0") << QByteArray("[Main Form]\nState=0\n") << 0;
    QTest::newRow("4") << QByteArray("[Main Form]\nState=4\n") << 0;
    QTest::newRow("not a number") << QByteArray("[Main Form]\nState=max\n") << 1;
}

void TestSettingsFile::placementState()
{
    QFETCH(QByteArray, section);
    QFETCH(int, state);
    writeAll(iniPath(), section);
    const IniFile ini(iniPath().toStdString());
    const FormPlacement current{WindowPlacementState::Normal, 5, 6, 589, 460};
    const LoadedPlacement loaded = ReadFormProps(ini, "Main Form", TProps::All, current);
    QCOMPARE(loaded.state.has_value(), state != 0);
    if (state != 0)
        QCOMPARE(int(*loaded.state), state);
    // Missing keys give back the current geometry.
    QCOMPARE(std::tuple(*loaded.left, *loaded.top, *loaded.width, *loaded.height),
             std::tuple(5, 6, 589, 460));
}

void TestSettingsFile::placementRoundTrip()
{
    IniFile ini(iniPath().toStdString());
    // A negative left and the Minimized state must survive a write and a read through the same
    // IniFile.
    const FormPlacement saved{WindowPlacementState::Minimized, -1200, 35, 812, 633};
    QCOMPARE(WriteFormProps(ini, "Main Form", TProps::All, saved).ok(), true);
    const LoadedPlacement loaded = ReadFormProps(ini, "Main Form", TProps::All, FormPlacement{});
    // Every optional is dereferenced, relying on All loading each field.
    const FormPlacement restored{*loaded.state, *loaded.left, *loaded.top, *loaded.width, *loaded.height};
    QCOMPARE(restored, saved);
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
