/*
 * Checks the RTF writer in four ways: byte for byte against a stored golden file for the worked
 * example, by the exact escapes it emits for single lines and bold runs, by a LibreOffice round
 * trip to plain text and XHTML that reads the lines, font and bold back, and by the page it
 * declares for wide tables. readAll, boldMasks and qLines turn files and LogText into Qt strings
 * so that failures print readably. convertWithLibreOffice and readXhtml carry out the external
 * round trip, which is skipped when soffice is not on the PATH.
 */
#include "core/SolutionLog.h"
#include "io/Rtf.h"
#include "support/Tasks.h"

#include <QRegularExpression>
#include <QtTest>

using namespace vetrama;
using namespace vetrama::test;

namespace {

// Gives an empty array when the file cannot be opened, so callers treat a missing file and an
// empty one alike.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The characters of each line that the log sets in bold, as a mask of
// '#' and '.' per line, so a failure shows where a run went astray.
QStringList boldMasks(const LogText &log)
{
    QStringList masks;
    // Each line starts as all '.', one mask character per UTF-16 unit, which is the same measure
    // readXhtml uses for exported text.
    for (const auto &line : log.lines)
        masks << QString(QString::fromStdString(line).size(), QLatin1Char('.'));
    // A run marks at most BoldRunLength characters from its column and stops at the line's end,
    // matching the writer's cut in the "run past the end is cut" row; run.line indexes the masks
    // unchecked, so it must name an existing line.
    for (const BoldRun &run : log.bold)
        for (int k = run.column; k < run.column + BoldRunLength && k < masks[run.line].size(); ++k)
            masks[run.line][k] = QLatin1Char('#');
    return masks;
}

QStringList qLines(const LogText &log)
{
    QStringList lines;
    for (const auto &line : log.lines)
        lines << QString::fromStdString(line);
    return lines;
}

// Runs LibreOffice headless on an RTF file; returns the converted file's
// bytes. Each run gets a profile of its own so parallel tests never share one.
QByteArray convertWithLibreOffice(const QString &soffice, const QString &rtfPath, const QString &filter,
                                  const QString &extension, const QTemporaryDir &dir)
{
    QProcess process;
    // Merged channels let the warning below show the tool's error and normal output together.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The profile must be given as a file URL, and keeping it inside the test's temporary folder
    // removes it together with that folder.
    const QString profile = QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString();
    // The output keeps the input's base name, so log.rtf lands in out/log.<extension>, which is
    // the file read back below.
    process.start(soffice, {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                            QStringLiteral("--convert-to"), extension + QLatin1Char(':') + filter,
                            QStringLiteral("--outdir"), dir.filePath(QStringLiteral("out")), rtfPath});
    // 180000 ms is three minutes; on timeout the process is killed and then waited on so it is
    // reaped before the empty result is returned.
    if (!process.waitForFinished(180000)) {
        process.kill();
        process.waitForFinished();
        qWarning("LibreOffice did not finish");
        return {};
    }
    const QByteArray output = readAll(dir.filePath(QStringLiteral("out/log.") + extension));
    if (output.isEmpty())
        qWarning("LibreOffice wrote nothing: %s", process.readAll().constData());
    return output;
}

// One exported paragraph: its text without markup, and a '#'/'.' mask as long as the text that
// says which characters came from bold spans.
struct Paragraph
{
    QString text;
    QString boldMask;
};

// Reads LibreOffice's XHTML export: one <p> per paragraph, text in <span>s
// whose class says whether it is bold. The export writes blanks that HTML
// would collapse as no-break spaces (the log has none of its own), and an
// empty paragraph as a lone no-break space.
QList<Paragraph> readXhtml(const QString &html, QStringList &spanStyles)
{
    // Maps each CSS class name to its declaration text; the spans refer to classes by name only,
    // so their weight must be looked up here.
    QHash<QString, QString> styles;
    static const QRegularExpression styleRule(QStringLiteral(R"re(\.(\w+)\s*\{([^}]*)\})re"));
    for (auto it = styleRule.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        styles.insert(m.captured(1), m.captured(2));
    }

    QList<Paragraph> paragraphs;
    const qsizetype bodyStart = html.indexOf(QStringLiteral("<body"));
    static const QRegularExpression para(QStringLiteral(R"re(<p[^>]*>(.*?)</p>)re"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression span(QStringLiteral(R"re(<span class="(\w+)">(.*?)</span>)re"),
                                         QRegularExpression::DotMatchesEverythingOption);
    for (auto it = para.globalMatch(html, bodyStart); it.hasNext();) {
        const QString inner = it.next().captured(1);
        Paragraph p;
        for (auto sit = span.globalMatch(inner); sit.hasNext();) {
            const auto s = sit.next();
            const QString style = styles.value(s.captured(1));
            spanStyles << style;
            QString text = s.captured(2);
            // &amp; is replaced last, so a text '&lt;' exported as &amp;lt; stays '&lt;' and is
            // not unescaped twice.
            text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&amp;"), QStringLiteral("&"))
                .replace(QChar(0xA0), QLatin1Char(' '));
            // Bold comes from the class's declarations, so a class without a rule in the style
            // block counts as plain.
            const bool bold = style.contains(QStringLiteral("font-weight:bold"));
            p.text += text;
            p.boldMask += QString(text.size(), bold ? QLatin1Char('#') : QLatin1Char('.'));
        }
        // A paragraph whose only content is a no-break space is an empty line and keeps empty text
        // and mask, matching an empty log line.
        if (p.text.isEmpty() && inner != QString(QChar(0xA0)))
            p.text = inner; // an unexpected shape shows up in the comparison
        paragraphs << p;
    }
    return paragraphs;
}

} // namespace

class TestRtf : public QObject
{
    Q_OBJECT

private slots:
    void workedExampleMatchesGolden();
    void characters_data();
    void characters();
    void boldRuns_data();
    void boldRuns();
    void libreOfficeReadsLinesFontAndBold();
    void wideTablesStateTheirPage_data();
    void wideTablesStateTheirPage();
};

void TestRtf::workedExampleMatchesGolden()
{
    // The comparison is byte for byte, so any change to the writer's output needs the stored file
    // renewed.
    const QByteArray golden = readAll(QStringLiteral(VETRAMA_TEST_DATA "/worked4-log.rtf"));
    QVERIFY(!golden.isEmpty());
    const std::string rtf = WriteRtf(solvedLog(workedExample()));
    QCOMPARE(QByteArray::fromStdString(rtf), golden);
}

void TestRtf::characters_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("ascii with leading and trailing blanks")
        << QStringLiteral("  a b ") << QByteArray("  a b ");
    QTest::newRow("rtf specials") << QStringLiteral("{\\}") << QByteArray("\\{\\\\\\}");
    QTest::newRow("cyrillic with its 1251 byte")
        << QStringLiteral("Яё№") << QByteArray("\\u1071\\'df\\u1105\\'b8\\u8470\\'b9");
    QTest::newRow("outside 1251") << QStringLiteral("✓") << QByteArray("\\u10003?");
    QTest::newRow("above 0x7fff is negative") << QStringLiteral("\uFF0B") << QByteArray("\\u-245?");
    // A character beyond the basic plane is written as its two signed UTF-16 surrogates: 0xD83D is
    // 55357 → −10179, and 0xDE00 is 56832 → −8704.
    QTest::newRow("beyond the basic plane")
        << QStringLiteral("\U0001F600") << QByteArray("\\u-10179?\\u-8704?");
    QTest::newRow("tab") << QStringLiteral("a\tb") << QByteArray("a\\tab b");
}

void TestRtf::characters()
{
    QFETCH(QString, line);
    QFETCH(QByteArray, body);
    LogText log;
    log.lines.push_back(line.toStdString());
    const QByteArray rtf = QByteArray::fromStdString(WriteRtf(log));
    // A lone line is the last paragraph, so it must follow a CRLF and be followed by \par, a CRLF
    // and the closing brace; the whole RTF is printed on failure.
    QVERIFY2(rtf.contains("\r\n" + body + "\\par\r\n}"), rtf.constData());
}

void TestRtf::boldRuns_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<QByteArray>("body");

    // The blank after \b and \b0 only ends the control word; here the run from column 2 covers '
    // *0', and plain text resumes with the blanks before '2'.
    QTest::newRow("one slot") << QStringLiteral(" 1   *0    2") << QList<int>{2}
                              << QByteArray(" 1\\b    *0\\b0     2");
    // Runs at columns 1 and 6 meet end to start, so a single \b … \b0 pair encloses both.
    QTest::newRow("adjacent slots join")
        << QStringLiteral("    *0   ^0") << QList<int>{1, 6} << QByteArray(" \\b    *0   ^0\\b0 ");
    // Columns count characters, not RTF bytes: Ш takes a ten-byte escape, yet the run still starts
    // right after it.
    QTest::newRow("cyrillic before the run")
        << QStringLiteral("Ш   ^0") << QList<int>{1} << QByteArray("\\u1064\\'d8\\b    ^0\\b0 ");
    QTest::newRow("run past the end is cut")
        << QStringLiteral("  ^0") << QList<int>{1} << QByteArray(" \\b  ^0\\b0 ");
}

void TestRtf::boldRuns()
{
    QFETCH(QString, line);
    QFETCH(QList<int>, columns);
    QFETCH(QByteArray, body);
    LogText log;
    // The lines around the one under test show that the bold opens and closes within its own
    // paragraph and leaks into neither neighbour.
    log.lines = {"before", line.toStdString(), "after"};
    for (int column : columns)
        log.bold.push_back({1, column});
    const QByteArray rtf = QByteArray::fromStdString(WriteRtf(log));
    QVERIFY2(rtf.contains("before\\par\r\n" + body + "\\par\r\nafter\\par\r\n}"), rtf.constData());
}

void TestRtf::libreOfficeReadsLinesFontAndBold()
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("LibreOffice (soffice) is not installed");

    const LogText log = solvedLog(workedExample());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString rtfPath = dir.filePath(QStringLiteral("log.rtf"));
    {
        QFile file(rtfPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const std::string rtf = WriteRtf(log);
        QCOMPARE(file.write(rtf.data(), static_cast<qint64>(rtf.size())), static_cast<qint64>(rtf.size()));
    }

    QByteArray text = convertWithLibreOffice(soffice, rtfPath, QStringLiteral("Text (encoded):UTF8,LF"),
                                             QStringLiteral("txt"), dir);
    QVERIFY(!text.isEmpty());
    // Drops a UTF-8 byte order mark that the export may put first.
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    if (text.endsWith('\n')) // the last paragraph ends the file's last line
        text.chop(1);
    QCOMPARE(QString::fromUtf8(text).split(QLatin1Char('\n')), qLines(log));

    const QByteArray html = convertWithLibreOffice(soffice, rtfPath, QStringLiteral("XHTML Writer File:UTF8"),
                                                   QStringLiteral("xhtml"), dir);
    QVERIFY(!html.isEmpty());
    QStringList spanStyles;
    const QList<Paragraph> paragraphs = readXhtml(QString::fromUtf8(html), spanStyles);
    QStringList texts;
    QStringList masks;
    for (const Paragraph &p : paragraphs) {
        texts << p.text;
        masks << p.boldMask;
    }
    QCOMPARE(texts, qLines(log));
    // Bold is compared per character, so a run that lost or gained a column shows as a misplaced
    // '#'.
    QCOMPARE(masks, boldMasks(log));
    QVERIFY(!spanStyles.isEmpty());
    for (const QString &style : spanStyles) {
        // Every span must carry the log's font, the same Courier New at 10 points whose 120 twips
        // a character the page-width test counts on.
        QVERIFY2(style.contains(QStringLiteral("font-family:'Courier New'")), qPrintable(style));
        QVERIFY2(style.contains(QStringLiteral("font-size:10pt")), qPrintable(style));
    }
}

void TestRtf::wideTablesStateTheirPage_data()
{
    QTest::addColumn<int>("cities");
    QTest::addColumn<double>("cost"); // the largest
    QTest::newRow("five cities") << 5 << 20.0;
    QTest::newRow("ten cities") << 10 << 20.0;
    // Costs wider than a slot widen the rows past the default page.
    QTest::newRow("ten cities, long costs") << 10 << 1e12;
}

// A log of more than five cities names a page on which its widest table
// row, in Courier New at 10 points (120 twips a character), fits between
// the margins, so no reader breaks it; one of five cities names none, as
// it never did.
void TestRtf::wideTablesStateTheirPage()
{
    QFETCH(int, cities);
    QFETCH(double, cost);
    // Cells where i + j is a multiple of three hold cost − i, the others (7i + 13j) mod 19 + 1, a
    // value from 1 to 19, so cost sets the widest cells.
    std::vector<std::vector<double>> rows(static_cast<std::size_t>(cities),
                                          std::vector<double>(static_cast<std::size_t>(cities)));
    for (int i = 0; i < cities; ++i)
        for (int j = 0; j < cities; ++j)
            rows[std::size_t(i)][std::size_t(j)] = (i + j) % 3 == 0 ? cost - i : (i * 7 + j * 13) % 19 + 1;
    const LogText log = solvedLog(makeTask(rows));
    const QString rtf = QString::fromStdString(WriteRtf(log));
    // The page is recognised only when \paperw, \margl and \margr follow one another directly, in
    // that order.
    static const QRegularExpression page(QStringLiteral("\\\\paperw(\\d+)\\\\margl(\\d+)\\\\margr(\\d+)"));
    const QRegularExpressionMatch match = page.match(rtf);
    QCOMPARE(match.hasMatch(), cities > 5);
    QCOMPARE(log.tableWidth > 0, cities > 5);
    if (cities <= 5)
        return;
    const int room = match.captured(1).toInt() - match.captured(2).toInt() - match.captured(3).toInt();
    int widest = 0;
    // A table row is taken to be a line made only of digits, blanks, points, the '*' and '^' marks
    // and exponent characters; the longest such line must equal the width the log reports.
    for (const std::string &line : log.lines)
        if (line.find_first_not_of(" 0123456789.*^E+") == std::string::npos)
            widest = std::max(widest, int(line.size()));
    QCOMPARE(log.tableWidth, widest);
    QVERIFY(room >= 120 * widest);
    // The declared paper is at least 12240 twips, 8.5 inches at 1440 twips an inch.
    QVERIFY(match.captured(1).toInt() >= 12240);
}

QTEST_GUILESS_MAIN(TestRtf)
#include "tst_rtf.moc"
