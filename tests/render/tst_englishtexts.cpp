#include <QtTest>

#include "render/ClassSetFiles.h"
#include "render/Language.h"
#include "render/SearchTreePainter.h"

#include "core/ClassSet.h"
#include "core/Texts.h"
#include "io/FileIo.h"
#include "support/Tasks.h"

#include <QRegularExpression>

#include <set>

using namespace vetrama;

namespace {

bool hasCyrillic(const QString &text)
{
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return text.contains(cyrillic);
}

// The markers %1 to %9 a text holds.
std::set<QString> markers(const QString &text)
{
    static const QRegularExpression marker(QStringLiteral("%[1-9]"));
    std::set<QString> found;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured());
    return found;
}

} // namespace

// Core's and render's texts once the English translation is installed, in
// a process of their own: the table of texts is the program's, filled once.
class TestEnglishTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTextIsTranslated();
    void logKeepsItsTables();
    void classSetNames();
    void taskSheetColumnsUnderTheCorner();
    void reasons();

private:
    LogText m_russianLog;
};

void TestEnglishTexts::initTestCase()
{
    m_russianLog = test::solvedLog(test::workedExample());
    QVERIFY(InstallTranslations(*QCoreApplication::instance(), Language::English, QString()));
    QCOMPARE(CurrentLanguage(), Language::English);
}

// Every text of the table is English and keeps the parts its Russian
// source puts in: a lost %2 would drop a number from the log.
void TestEnglishTexts::everyTextIsTranslated()
{
    for (int i = 0; i < TextCount; ++i) {
        const auto id = static_cast<TextId>(i);
        const QString english = QString::fromStdString(Text(id));
        const QString russian = QString::fromUtf8(SourceText(id));
        QVERIFY2(!english.isEmpty() && !hasCyrillic(english), qPrintable(russian));
        QVERIFY2(markers(english) == markers(russian), qPrintable(english));
    }
    for (const QString &name : SearchTreeLegend::names())
        QVERIFY2(!hasCyrillic(name), qPrintable(name));
}

// The English log has the Russian one's lines and bold runs; every line
// without words (the tables, the tours, the rule) is the same.
void TestEnglishTexts::logKeepsItsTables()
{
    const LogText english = test::solvedLog(test::workedExample());
    QCOMPARE(english.lines.size(), m_russianLog.lines.size());
    QCOMPARE(english.lines.front(), std::string(" Task No. 1"));
    for (std::size_t i = 0; i < english.lines.size(); ++i) {
        const QString russian = QString::fromStdString(m_russianLog.lines[i]);
        const QString line = QString::fromStdString(english.lines[i]);
        QVERIFY2(!hasCyrillic(line), qPrintable(line));
        if (!hasCyrillic(russian))
            QCOMPARE(line, russian);
    }
    QCOMPARE(english.bold.size(), m_russianLog.bold.size());
    for (std::size_t i = 0; i < english.bold.size(); ++i) {
        QCOMPARE(english.bold[i].line, m_russianLog.bold[i].line);
        QCOMPARE(english.bold[i].column, m_russianLog.bold[i].column);
    }
}

void TestEnglishTexts::classSetNames()
{
    QCOMPARE(ClassSetFileName(ClassSetSheetsFile), QStringLiteral("Problems.pdf"));
    QCOMPARE(ClassSetFileName(ClassSetAnswersPdfFile), QStringLiteral("Answers.pdf"));
    QCOMPARE(ClassSetFileName(ClassSetAnswersJsonFile), QStringLiteral("Answers.json"));
    QCOMPARE(ClassVariantFileName(7), std::string("Task_007.vtq"));
    QCOMPARE(ClassVariantFileName(123), std::string("Task_123.vtq"));
}

// The English corner ("from\to") is wider than a column: the rows' numbers
// stand under it as wide, and every column stays under its number.
void TestEnglishTexts::taskSheetColumnsUnderTheCorner()
{
    ClassVariant v;
    v.variant = 3;
    v.task = test::makeTask({{0, 12, test::inf}, {7, 0, 5}, {1, 2500, 0}});
    const std::vector<std::string> sheet = TaskSheetLines(v, NumberFormat{"."});
    QStringList shown;
    for (const std::string &line : sheet)
        shown << QString::fromStdString(line);
    const auto header = std::find_if(shown.cbegin(), shown.cend(), [](const QString &line) {
        return line.contains(QLatin1String("from"));
    });
    QVERIFY(header != shown.cend());
    QCOMPARE(QStringList(header, header + 4), (QStringList{
                                                  " from\\to     1     2     3",
                                                  "       1   ...    12   ...",
                                                  "       2     7   ...     5",
                                                  "       3     1  2500   ...",
                                              }));
    QCOMPARE(shown.at(2), QStringLiteral(" Task No. 3"));
    for (const QString &line : shown)
        QVERIFY2(!hasCyrillic(line), qPrintable(line));
}

// The reasons of the file commands: the windows' Russian stays Russian,
// the language spoken is English.
void TestEnglishTexts::reasons()
{
    QCOMPARE(ReasonText("Disk full"), std::string("Disk full"));
    QCOMPARE(ReasonText("I/O error 5"), std::string("I/O error 5"));
    QCOMPARE(RussianReason("Disk full"), std::string("на диске нет места"));
    QCOMPARE(FileErrorText(FileError{"/x/y: File access denied", "File access denied", 13, "/x/y"}),
             std::string("/x/y: File access denied"));
}

QTEST_GUILESS_MAIN(TestEnglishTexts)
#include "tst_englishtexts.moc"
