#include "ui/widgets/LogPane.h"

#include "core/Texts.h"

#include "render/PaneLines.h"

#include <QCoreApplication>
#include <QRegularExpression>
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

struct LogPaneWords
{
    Q_DECLARE_TR_FUNCTIONS(LogPane)
};

QString lineAt(const LogText &log, int line)
{
    return line >= 0 && static_cast<std::size_t>(line) < log.lines.size()
               ? QString::fromStdString(log.lines[static_cast<std::size_t>(line)])
               : QString();
}

QStringList wordsOf(const QString &line)
{
    return line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// A line of a table: costs, "..." and the marked zeros ("*0", "^0"), or
// the numbers of the columns over them.
bool isTableLine(const QString &line)
{
    static const QRegularExpression cell(QStringLiteral("^[*^]?(\\.\\.\\.|[-+0-9.,Ee]+)$"));
    const QStringList words = wordsOf(line);
    return !words.isEmpty() && std::all_of(words.begin(), words.end(), [](const QString &word) {
        return cell.match(word).hasMatch();
    });
}

// Where a bold run lies: the caption of its table (" Шаг № k" in Russian), and the
// cell's row and column as the table numbers them (by their labels where
// the detailed log writes them, else by their places).
struct CellPlace
{
    int captionLine = -1;
    QString row;
    QString col;
};

CellPlace placeOf(const LogText &log, const BoldRun &run)
{
    CellPlace place;
    int first = run.line;
    while (first > 0 && isTableLine(lineAt(log, first - 1)))
        --first;
    const QString heading = QString::fromStdString(Text(TextId::StepHeading)).trimmed();
    if (first > 0 && lineAt(log, first - 1).trimmed().startsWith(heading))
        place.captionLine = first - 1;
    const QString line = lineAt(log, run.line);
    // The detailed log heads the table with the columns' numbers and starts
    // each row with its own: the header has one word fewer than a row.
    const bool labelled = run.line > first && wordsOf(lineAt(log, first)).size() < wordsOf(line).size();
    const auto before = wordsOf(line.left(run.column)).size();
    if (labelled) {
        place.row = wordsOf(line).value(0);
        place.col = wordsOf(lineAt(log, first)).value(before - 1);
    } else {
        place.row = QString::number(run.line - first + 1);
        place.col = QString::number(before + 1);
    }
    return place;
}

} // namespace

QString BoldCellsText(const LogText &log)
{
    QStringList tables;
    QStringList cells;
    int caption = -2;
    auto closeTable = [&] {
        if (!cells.isEmpty())
            tables << cells.join(QStringLiteral("; "));
        cells.clear();
    };
    for (const BoldRun &run : log.bold) {
        const CellPlace place = placeOf(log, run);
        if (place.captionLine != caption) {
            closeTable();
            caption = place.captionLine;
            if (caption >= 0)
                cells << lineAt(log, caption).trimmed() + QLatin1Char(':');
        }
        const QString text = lineAt(log, run.line).mid(run.column, BoldRunLength).trimmed();
        cells << LogPaneWords::tr("строка %1, столбец %2").arg(place.row, place.col) + QStringLiteral(": ")
                     + text;
    }
    closeTable();
    if (tables.isEmpty())
        return {};
    return LogPaneWords::tr("Жирным выделены клетки. %1")
        .arg(tables.join(QStringLiteral(". ")))
        .replace(QStringLiteral(":; "), QStringLiteral(": "));
}

int LogPaneViewportWidth(const QTextEdit *pane)
{
    if (pane && pane->isVisible())
        return pane->viewport()->width();
    return measuredViewportWidth();
}

void ShowLog(QTextEdit &pane, const LogText &log)
{
    // Up to ClassicMaxCities cities the pane breaks the log at its own
    // width, as it always has; wider tables widen the text instead, and the
    // pane scrolls sideways to them.
    if (log.tableWidth > 0) {
        pane.setLineWrapMode(QTextEdit::FixedPixelWidth);
        pane.setLineWrapColumnOrWidth(PaneTextWidth(log, pane.font(), LogPaneViewportWidth(&pane)));
        pane.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    } else {
        pane.setLineWrapMode(QTextEdit::WidgetWidth);
        pane.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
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
    pane.setAccessibleDescription(BoldCellsText(log));
}

} // namespace vetrama
