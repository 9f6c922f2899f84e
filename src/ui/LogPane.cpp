#include "LogPane.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace vetrama {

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
