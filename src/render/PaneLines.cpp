#include "render/PaneLines.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace vetrama {

QFont LogPaneFont()
{
    // Courier New where it is installed. Where it is not, fontconfig stands
    // its metric twin Liberation Mono in for it: naming that face at once
    // shows the same face and spares Qt a search of every font for a
    // stand-in. The log holds nothing the face lacks (Latin, Cyrillic,
    // digits, "№" and punctuation), so no fallback faces are merged in
    // either; that is the costliest font work of the start-up.
    static const QString family = [] {
        const QString courier = QStringLiteral("Courier New");
        const QString liberation = QStringLiteral("Liberation Mono");
        const QStringList installed = QFontDatabase::families();
        return !installed.contains(courier) && installed.contains(liberation) ? liberation : courier;
    }();
    QFont font(family);
    font.setStyleHint(QFont::Monospace);
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setPixelSize(13);
    return font;
}

int PaneTextWidth(const LogText &log, const QFont &font, int viewportWidth)
{
    if (log.tableWidth <= 0)
        return viewportWidth;
    // The rows are digits, blanks, "..." and marks, every one a character
    // of the monospace face's one width; a character more spares the row
    // any rounding of the layout. The document's margin lies inside the
    // width, on both sides.
    const QFontMetricsF metrics(font);
    const QString row(log.tableWidth + 1, QLatin1Char('0'));
    const qreal needed = metrics.horizontalAdvance(row) + 2 * QTextDocument().documentMargin();
    return std::max(viewportWidth, static_cast<int>(std::ceil(needed)));
}

QStringList PaneLines(const LogText &log, const QFont &font, int viewportWidth)
{
    QStringList joined;
    joined.reserve(static_cast<qsizetype>(log.lines.size()));
    for (const std::string &line : log.lines)
        joined << QString::fromStdString(line);

    // The same document settings QTextEdit uses in WidgetWidth mode: the
    // text width is the viewport's, the document margin sits inside it.
    QTextDocument document;
    document.setDefaultFont(font);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    document.setTextWidth(PaneTextWidth(log, font, viewportWidth));
    document.setPlainText(joined.join(QLatin1Char('\n')));
    (void) document.documentLayout()->documentSize();

    QStringList shown;
    if (log.lines.empty())
        return shown;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        const QString text = block.text();
        if (!layout || layout->lineCount() == 0) {
            shown << text;
            continue;
        }
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            QString piece = text.mid(line.textStart(), line.textLength());
            if (i + 1 < layout->lineCount()) {
                while (piece.endsWith(QLatin1Char(' ')))
                    piece.chop(1);
            }
            shown << piece;
        }
    }
    return shown;
}

} // namespace vetrama
