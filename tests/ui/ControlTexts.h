#pragma once

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTableView>

// Whether a control shows its text whole, measured as the style draws it
// rather than as its size hint asks: a push button's hint asks for a
// minimum width beyond its text, a line edit's for seventeen characters.
namespace vetrama::test {

// The space Qt's styles leave between a push button's picture and its text.
inline constexpr int IconTextGap = 4;

// Whether the picture and the text fit inside the style's frame of the
// push button as it is set up now (default or not).
inline bool pushButtonTextFits(const QPushButton &push)
{
    QStyleOptionButton option;
    option.initFrom(&push);
    option.text = push.text();
    option.icon = push.icon();
    option.iconSize = push.iconSize();
    if (push.isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    const QRect contents = push.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &push);
    const int picture = push.icon().isNull() ? 0 : push.iconSize().width() + IconTextGap;
    return picture + push.fontMetrics().horizontalAdvance(push.text()) <= contents.width()
           && push.fontMetrics().height() <= contents.height();
}

// Whether the line edit's text and the caret after it fit inside the
// style's frame, its text margins and the two pixels it keeps on each side.
inline bool lineEditTextFits(const QLineEdit &edit)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth
        = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QRect contents = edit.style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
                               .marginsRemoved(edit.textMargins());
    return edit.fontMetrics().horizontalAdvance(edit.text()) + 1 <= contents.width() - 4
           && edit.fontMetrics().height() <= contents.height();
}

// The texts of the table's shown cells and header cells that do not fit
// their cells, each with where it stands; empty when all fit.
inline QStringList tableTextsClipped(const QTableView &table)
{
    QStringList clipped;
    const QAbstractItemModel &model = *table.model();
    // The style keeps a margin on each side of an item's text.
    const int margin = table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1;
    const QFontMetrics cell = table.fontMetrics();
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column) {
            const QModelIndex index = model.index(row, column);
            const QString text = index.data().toString();
            const QRect place = table.visualRect(index);
            if (cell.horizontalAdvance(text) + 2 * margin > place.width() || cell.height() > place.height())
                clipped << QStringLiteral("cell %1,%2 \"%3\" in %4x%5")
                               .arg(row + 1)
                               .arg(column + 1)
                               .arg(text)
                               .arg(place.width())
                               .arg(place.height());
        }
    }
    // A header cell is its text after a two-pixel padding, then its line.
    for (const QHeaderView *header : {table.horizontalHeader(), table.verticalHeader()}) {
        const QFontMetrics metrics = header->fontMetrics();
        for (int section = 0; section < header->count(); ++section) {
            const QString text = model.headerData(section, header->orientation()).toString();
            const int width
                = header->orientation() == Qt::Horizontal ? header->sectionSize(section) : header->width();
            const int height
                = header->orientation() == Qt::Horizontal ? header->height() : header->sectionSize(section);
            if (2 + metrics.horizontalAdvance(text) + 1 > width || metrics.height() + 1 > height)
                clipped << QStringLiteral("header \"%1\" in %2x%3").arg(text).arg(width).arg(height);
        }
    }
    return clipped;
}

} // namespace vetrama::test
