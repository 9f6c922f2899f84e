#pragma once

// What the tests of the help window share: the hits of a word on the pages
// and the window as a user has it.

#include "ui/windows/HelpWindow.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

#include <utility>
#include <vector>

namespace vetrama::help_test {

// A hit: the page and where the found text starts in it.
using Hit = std::pair<QUrl, int>;

// Where word stands on page, read from the page's source.
inline std::vector<Hit> hitsOn(const QUrl &page, const QString &word)
{
    QFile file(QLatin1Char(':') + page.path());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QTextDocument document;
    document.setHtml(QString::fromUtf8(file.readAll()));
    std::vector<Hit> hits;
    for (QTextCursor at = document.find(word); !at.isNull(); at = document.find(word, at))
        hits.emplace_back(page, at.selectionStart());
    return hits;
}

// Types text as key presses; keyClicks takes Latin-1 only.
inline void type(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

inline QTextBrowser *browserOf(HelpWindow &window)
{
    return window.findChild<QTextBrowser *>(QStringLiteral("helpBrowser"));
}

inline QLineEdit *findTextOf(HelpWindow &window)
{
    return window.findChild<QLineEdit *>(QStringLiteral("helpFindText"));
}

// The help window on page, shown and active, as a user has it.
inline HelpWindow *openOn(HelpWindowViewer &viewer, const QUrl &page)
{
    viewer.showContents();
    HelpWindow *window = viewer.window();
    window->showPage(page);
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return nullptr;
    return window;
}

} // namespace vetrama::help_test
