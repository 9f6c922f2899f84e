#include "render/PaneLines.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

namespace vetrama {

QFont LogPaneFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(13);
    return font;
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
    document.setTextWidth(viewportWidth);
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
