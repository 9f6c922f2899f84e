#include "ui/windows/HelpWindow.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace vetrama;

class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    void contexts_data();
    void contexts();
    void everyLinkResolves();
    void usableFromAModalDialog();
};

void TestHelp::contexts_data()
{
    QTest::addColumn<int>("context"); // 0: the contents
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("title");

    QTest::newRow("contents") << 0 << "qrc:/help/index.html"
                              << "Содержание";
    QTest::newRow("1 main window") << 1 << "qrc:/help/main.html"
                                   << "Главное окно";
    QTest::newRow("2 task editor") << 2 << "qrc:/help/editor.html"
                                   << "Условие задачи";
    QTest::newRow("3 parameters dialog") << 3 << "qrc:/help/parameters.html"
                                         << "Параметры программы";
    QTest::newRow("unknown context") << 99 << "qrc:/help/index.html"
                                     << "Содержание";
}

void TestHelp::contexts()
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
    QVERIFY(viewer.window()->isVisible());
    QCOMPARE(viewer.window()->currentPage(), QUrl(page));
    QCOMPARE(viewer.window()->currentTitle(), title);

    // The same window serves the next request.
    HelpWindow *window = viewer.window();
    viewer.showContext(HelpContext(2));
    QCOMPARE(viewer.window(), window);
    QCOMPARE(window->currentPage(), QUrl(QStringLiteral("qrc:/help/editor.html")));
}

void TestHelp::everyLinkResolves()
{
    const QStringList pages = QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")});
    QVERIFY(pages.size() >= 4);
    const QRegularExpression link(QStringLiteral("href=\"([^\"#:]+)\""));
    for (const QString &page : pages) {
        QFile file(QStringLiteral(":/help/") + page);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY2(text.contains(QStringLiteral("<title>")), qPrintable(page));
        for (auto match = link.globalMatch(text); match.hasNext();) {
            const QString target = match.next().captured(1);
            QVERIFY2(QFile::exists(QStringLiteral(":/help/") + target), qPrintable(page + " -> " + target));
        }
    }
}

void TestHelp::usableFromAModalDialog()
{
    HelpWindowViewer viewer;
    viewer.showContext(HelpContext(1));
    QCOMPARE(viewer.window()->windowModality(), Qt::NonModal);

    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    QCOMPARE(QApplication::activeModalWidget(), &dialog);
    viewer.showContext(HelpContext(3));
    // On top of the modal dialog, so it takes input.
    QCOMPARE(viewer.window()->windowModality(), Qt::ApplicationModal);
    QVERIFY(viewer.window()->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), viewer.window());
    viewer.window()->close();
    dialog.close();

    viewer.showContents();
    QCOMPARE(viewer.window()->windowModality(), Qt::NonModal);
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
