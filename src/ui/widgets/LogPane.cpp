#include "ui/widgets/LogPane.h"

#include "render/PaneLines.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace vetrama {

namespace {

// A QTextEdit the size and shape of the log pane, laid out but never shown.
int measuredViewportWidth()
{
    QTextEdit probe;
    probe.setAttribute(Qt::WA_DontShowOnScreen);
    probe.setFixedSize(LogPaneWidth, 200);
    probe.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    probe.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    probe.show();
    const int width = probe.viewport()->width();
    probe.hide();
    return width;
}

} // namespace

int LogPaneViewportWidth(const QTextEdit *pane)
{
    if (pane && pane->isVisible())
        return pane->viewport()->width();
    return measuredViewportWidth();
}

void ShowLog(QTextEdit &pane, const LogText &log)
{
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(log.lines.size()));
    for (const std::string &line : log.lines)
        lines.append(QString::fromStdString(line));
    pane.setPlainText(lines.join(QLatin1Char('\n')));

    // Runs count characters within their line; every character of the log
    // is one UTF-16 unit, so a block position plus the column is the slot.
    QTextDocument *document = pane.document();
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (const BoldRun &run : log.bold) {
        const QTextBlock block = document->findBlockByNumber(run.line);
        if (!block.isValid())
            continue;
        const int lineEnd = block.position() + block.length() - 1;
        const int start = std::min(block.position() + run.column, lineEnd);
        cursor.setPosition(start);
        cursor.setPosition(std::min(start + BoldRunLength, lineEnd), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(bold);
    }
    cursor.endEditBlock();
}

} // namespace vetrama
