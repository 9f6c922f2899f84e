// The help window of a program that speaks English: the English pages, and
// a search through them alone.

#include "ui/windows/HelpWindow.h"

#include "HelpParts.h"
#include "render/Language.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include <vector>

using namespace vetrama;
using namespace vetrama::help_test;

class TestHelpEnglish : public QObject
{
    Q_OBJECT

private slots:
    void contexts_data();
    void contexts();
    void linksStayInTheEnglishSet();
    void searchRunsThroughTheEnglishPages_data();
    void searchRunsThroughTheEnglishPages();
    void searchLeavesTheRussianPagesOut();
};

void TestHelpEnglish::contexts_data()
{
    QTest::addColumn<int>("context"); // 0: the contents
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("title");

    QTest::newRow("contents") << 0 << "qrc:/help/en/index.html"
                              << "Contents";
    QTest::newRow("1 main window") << 1 << "qrc:/help/en/main.html"
                                   << "The main window";
    QTest::newRow("2 task editor") << 2 << "qrc:/help/en/editor.html"
                                   << "Task";
    QTest::newRow("3 parameters dialog") << 3 << "qrc:/help/en/parameters.html"
                                         << "Program parameters";
    QTest::newRow("4 class set") << 4 << "qrc:/help/en/classset.html"
                                 << "Class set";
    QTest::newRow("unknown context") << 99 << "qrc:/help/en/index.html"
                                     << "Contents";
}

void TestHelpEnglish::contexts()
{
    QFETCH(int, context);
    QFETCH(QString, page);
    QFETCH(QString, title);

    HelpWindowViewer viewer;
    if (context == 0)
        viewer.showContents();
    else
        viewer.showContext(HelpContext(context));
    QVERIFY(viewer.window());
    QCOMPARE(viewer.window()->currentPage(), QUrl(page));
    QCOMPARE(viewer.window()->currentTitle(), title);
}

// Following a link and the contents button keep the reader in English.
void TestHelpEnglish::linksStayInTheEnglishSet()
{
    HelpWindowViewer viewer;
    HelpWindow *window = openOn(viewer, HelpContextPage(HelpContext::MainWindow));
    QVERIFY(window);
    QCOMPARE(window->currentPage(), QUrl(QStringLiteral("qrc:/help/en/main.html")));
    // The page's first link, "Contents", from the keyboard.
    QTextBrowser *browser = browserOf(*window);
    browser->setFocus();
    QTest::keyClick(browser, Qt::Key_Tab);
    QTest::keyClick(browser, Qt::Key_Return);
    QCOMPARE(window->currentPage(), QUrl(QStringLiteral("qrc:/help/en/index.html")));
    QCOMPARE(window->currentTitle(), QStringLiteral("Contents"));

    window->showPage(QUrl(QStringLiteral("qrc:/help/en/replay.html")));
    QCOMPARE(window->currentTitle(), QStringLiteral("Replaying the solution"));
    auto *contents = window->findChild<QAction *>(QStringLiteral("helpContents"));
    QVERIFY(contents);
    contents->trigger();
    QCOMPARE(window->currentPage(), QUrl(QStringLiteral("qrc:/help/en/index.html")));
}

void TestHelpEnglish::searchRunsThroughTheEnglishPages_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("start"); // a page with the word

    QTest::newRow("replay and the main window") << "Alt+"
                                                << "qrc:/help/en/replay.html";
    QTest::newRow("continuing and the rules") << "dead end"
                                              << "qrc:/help/en/continue.html";
}

// Next runs through the hits of the page, then those of the other English
// page, then round again.
void TestHelpEnglish::searchRunsThroughTheEnglishPages()
{
    QFETCH(QString, word);
    QFETCH(QString, start);

    std::vector<Hit> cycle = hitsOn(QUrl(start), word);
    QVERIFY(!cycle.empty());
    int others = 0;
    for (const QUrl &page : HelpPages()) {
        QVERIFY2(page.path().startsWith(QLatin1String("/help/en/")), qPrintable(page.toString()));
        if (page == QUrl(start))
            continue;
        const std::vector<Hit> hits = hitsOn(page, word);
        others += hits.empty() ? 0 : 1;
        cycle.insert(cycle.end(), hits.begin(), hits.end());
    }
    QVERIFY2(others == 1, "the word must stand on exactly two pages");
    QVERIFY(cycle.size() >= 3);

    HelpWindowViewer viewer;
    HelpWindow *window = openOn(viewer, QUrl(start));
    QVERIFY(window);
    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    QLineEdit *field = findTextOf(*window);
    type(field, word);
    const std::size_t n = cycle.size();
    for (std::size_t i = 0; i <= n; ++i) {
        QTest::keyClick(field, Qt::Key_Return);
        const QTextCursor cursor = browserOf(*window)->textCursor();
        QCOMPARE(Hit(window->currentPage(), cursor.selectionStart()), cycle[i % n]);
        QCOMPARE(cursor.selectedText().toLower(), word.toLower());
    }
}

// A word of the Russian pages alone is not found: the search never leaves
// the set shown.
void TestHelpEnglish::searchLeavesTheRussianPagesOut()
{
    const QString russian = QStringLiteral("Содержание");
    QVERIFY(!hitsOn(QUrl(QStringLiteral("qrc:/help/index.html")), russian).empty());

    HelpWindowViewer viewer;
    HelpWindow *window = openOn(viewer, HelpContentsPage());
    QVERIFY(window);
    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    type(findTextOf(*window), russian);
    QTest::keyClick(findTextOf(*window), Qt::Key_Return);
    QVERIFY(!window->findChild<QLabel *>(QStringLiteral("helpFindStatus"))->text().isEmpty());
    QCOMPARE(window->currentPage(), HelpContentsPage());
    QVERIFY(!browserOf(*window)->textCursor().hasSelection());
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The program's English; whether a translation file has texts yet does
    // not matter to the pages.
    (void) InstallTranslations(app, Language::English, QString());
    TestHelpEnglish test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_helpen.moc"
