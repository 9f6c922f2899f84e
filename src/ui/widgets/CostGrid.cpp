#include "ui/widgets/CostGrid.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace vetrama {

namespace {

constexpr Qt::Alignment CellAlignment = Qt::AlignLeft | Qt::AlignVCenter;

} // namespace

CostGridModel::CostGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

QString CostGridModel::cell(int col, int row) const
{
    if (col < 0 || row < 0 || col >= MaxCells || row >= MaxCells)
        return {};
    return m_cells[static_cast<std::size_t>(row) * MaxCells + static_cast<std::size_t>(col)];
}

void CostGridModel::setCell(int col, int row, const QString &text)
{
    if (col < 0 || row < 0 || col >= MaxCells || row >= MaxCells)
        return;
    QString &stored = m_cells[static_cast<std::size_t>(row) * MaxCells + static_cast<std::size_t>(col)];
    if (stored == text)
        return;
    stored = text;
    if (col >= m_colCount || row >= m_rowCount)
        return;
    if (row == 0 && col > 0)
        emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    else if (col == 0 && row > 0)
        emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    else if (row > 0 && col > 0)
        emit dataChanged(index(row - 1, col - 1), index(row - 1, col - 1));
}

void CostGridModel::setColCount(int count)
{
    count = std::clamp(count, 2, MaxCells);
    if (count > m_colCount) {
        beginInsertColumns({}, m_colCount - 1, count - 2);
        m_colCount = count;
        endInsertColumns();
    } else if (count < m_colCount) {
        beginRemoveColumns({}, count - 1, m_colCount - 2);
        m_colCount = count;
        endRemoveColumns();
    }
}

void CostGridModel::setRowCount(int count)
{
    count = std::clamp(count, 2, MaxCells);
    if (count > m_rowCount) {
        beginInsertRows({}, m_rowCount - 1, count - 2);
        m_rowCount = count;
        endInsertRows();
    } else if (count < m_rowCount) {
        beginRemoveRows({}, count - 1, m_rowCount - 2);
        m_rowCount = count;
        endRemoveRows();
    }
}

int CostGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount - 1;
}

int CostGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_colCount - 1;
}

QVariant CostGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return cell(index.column() + 1, index.row() + 1);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(CellAlignment);
    if (role == Qt::AccessibleTextRole) {
        // What a reader announces: the cell's place and its cost; a
        // diagonal cell is no move.
        const QString place = tr("строка %1, столбец %2").arg(index.row() + 1).arg(index.column() + 1);
        return place + QStringLiteral(": ")
               + (index.row() == index.column() ? tr("запрещено")
                                                : cell(index.column() + 1, index.row() + 1));
    }
    return {};
}

bool CostGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    setCell(index.column() + 1, index.row() + 1, value.toString());
    return true;
}

Qt::ItemFlags CostGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant CostGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole)
        return orientation == Qt::Horizontal ? cell(section + 1, 0) : cell(0, section + 1);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(CellAlignment);
    return {};
}

CostCellDelegate::CostCellDelegate(EditMask editMask, TabOut tabOut, MoveBy moveBy, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_editMask(std::move(editMask))
    , m_tabOut(std::move(tabOut))
    , m_moveBy(std::move(moveBy))
{
}

namespace {

// Where an arrow key leaves the cell: Left with nothing before the caret
// (or before the selection), Right with nothing after it. An empty text, or
// one wholly selected as a cell's text is when the cell is entered, is left
// either way.
bool leavesTheText(const QLineEdit &line, int key)
{
    const int start = line.hasSelectedText() ? line.selectionStart() : line.cursorPosition();
    const int end = line.hasSelectedText() ? line.selectionEnd() : line.cursorPosition();
    return key == Qt::Key_Left ? start == 0 : end == line.text().size();
}

} // namespace

bool CostCellDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Escape belongs to the window (its cancel button): the cell already
        // holds what was typed, so there is nothing to revert.
        if (key == Qt::Key_Escape)
            return false;
        // Enter too belongs to the window (its default button), as in any
        // other box of a dialog; the view would keep it for the editor. It
        // is posted, not sent: the button's command may open an error box,
        // which closes and deletes this editor, so the editor must not be
        // on the stack by then.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const auto *press = static_cast<QKeyEvent *>(event);
            if (auto *editor = qobject_cast<QWidget *>(object))
                QCoreApplication::postEvent(
                    editor->window(),
                    new QKeyEvent(QEvent::KeyPress, key, press->modifiers(), press->text()));
            return true;
        }
        const Qt::KeyboardModifiers modifiers
            = static_cast<QKeyEvent *>(event)->modifiers() & ~Qt::KeypadModifier;
        if (m_moveBy && modifiers == Qt::NoModifier) {
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                m_moveBy(0, key == Qt::Key_Up ? -1 : 1);
                return true;
            }
            const auto *line = qobject_cast<QLineEdit *>(object);
            if ((key == Qt::Key_Left || key == Qt::Key_Right) && line && leavesTheText(*line, key)
                && m_moveBy(key == Qt::Key_Left ? -1 : 1, 0))
                return true;
        }
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && m_tabOut) {
            m_tabOut(key == Qt::Key_Tab
                     && !(static_cast<QKeyEvent *>(event)->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

QWidget *CostCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                        const QModelIndex &index) const
{
    auto *editor = new QLineEdit(parent);
    editor->setFrame(false);
    // Whatever is dropped on a cell goes to the window (a task file).
    editor->setAcceptDrops(false);
    const QString mask = m_editMask ? m_editMask(index.column() + 1, index.row() + 1) : QString();
    editor->setAccessibleName(tr("строка %1, столбец %2").arg(index.row() + 1).arg(index.column() + 1));
    if (!mask.isEmpty()) {
        editor->setReadOnly(true);
        editor->setProperty("editMask", mask);
        editor->setAccessibleName(
            tr("строка %1, столбец %2: запрещено").arg(index.row() + 1).arg(index.column() + 1));
    }
    connect(editor, &QLineEdit::textEdited, this,
            [this, editor] { emit const_cast<CostCellDelegate *>(this)->commitData(editor); });
    return editor;
}

void CostCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *line = static_cast<QLineEdit *>(editor);
    const QString mask = line->property("editMask").toString();
    const QString text = mask.isEmpty() ? index.data(Qt::EditRole).toString() : mask;
    // The cell changes under an open editor on every keystroke; rewriting the
    // same text would move the cursor and select everything again.
    if (line->text() == text)
        return;
    line->setText(text);
    line->selectAll();
}

void CostCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    auto *line = static_cast<QLineEdit *>(editor);
    if (line->isReadOnly())
        return;
    model->setData(index, line->text(), Qt::EditRole);
}

TCostGrid::TCostGrid(CostGridModel &model, CostCellDelegate::EditMask editMask, QWidget *parent)
    : QTableView(parent)
    , m_model(model)
{
    setModel(&m_model);
    setItemDelegate(new CostCellDelegate(
        std::move(editMask), [this](bool forward) { leaveByTab(forward); },
        [this](int cols, int rows) { return moveCurrentBy(cols, rows); }, this));
    setFrameShape(QFrame::NoFrame);
    setShowGrid(true);
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    QHeaderView *top = horizontalHeader();
    QHeaderView *left = verticalHeader();
    for (QHeaderView *header : {top, left}) {
        header->setMinimumSectionSize(1);
        header->setSectionResizeMode(QHeaderView::Interactive);
        header->setHighlightSections(false);
        header->setSectionsClickable(false);
        header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Fixed cells in the face colour of buttons, each followed by its line;
    // beyond the last of them the grid shows its own white.
    setStyleSheet(QStringLiteral(
        "QHeaderView { background-color: white; }"
        "QHeaderView::section, QTableCornerButton::section { background-color: palette(button);"
        " border: none; border-right: 1px solid palette(mid); border-bottom: 1px solid palette(mid);"
        " padding-left: 2px; }"));
    setCellSize(DefaultColWidth, DefaultRowHeight);
}

void TCostGrid::setCellSize(int colWidth, int rowHeight)
{
    if (colWidth == m_colWidth && rowHeight == m_rowHeight)
        return;
    m_colWidth = colWidth;
    m_rowHeight = rowHeight;
    // Qt draws each grid line inside its cell, not after it:
    // a section here is the cell plus its line, so the 6 x 6 table fills
    // 277 x 156 exactly as 45, 46, 45, 45, 45, 45 by 25 with lines do.
    QHeaderView *top = horizontalHeader();
    QHeaderView *left = verticalHeader();
    // The default size goes to every section there is and to those
    // inserted later.
    top->setDefaultSectionSize(colWidth + GridLineWidth);
    left->setDefaultSectionSize(rowHeight + GridLineWidth);
    top->setFixedHeight(rowHeight + GridLineWidth);
    left->setFixedWidth(colWidth + GridLineWidth);
    // Column 1 is one pixel wider than the others.
    top->resizeSection(0, colWidth + 1 + GridLineWidth);
}

QSize TCostGrid::sizeFor(int cities) const
{
    return {(cities + 1) * (m_colWidth + GridLineWidth) + 1, (cities + 1) * (m_rowHeight + GridLineWidth)};
}

void TCostGrid::setCurrentCell(int col, int row)
{
    setCurrentIndex(m_model.index(row - 1, col - 1));
}

bool TCostGrid::moveCurrentBy(int cols, int rows)
{
    const QModelIndex current = currentIndex();
    const QModelIndex next = m_model.index(current.row() + rows, current.column() + cols);
    if (!current.isValid() || !next.isValid())
        return false;
    setCurrentIndex(next);
    return true;
}

void TCostGrid::openEditorOnCurrent()
{
    const QModelIndex current = currentIndex();
    if (!m_leaving && current.isValid() && state() != QAbstractItemView::EditingState)
        edit(current);
}

void TCostGrid::leaveByTab(bool forward)
{
    // Taking the focus back from the editor closes it (its text is already
    // in the cell); from the grid the focus then moves on in tab order.
    m_leaving = true;
    setFocus(Qt::TabFocusReason);
    focusNextPrevChild(forward);
    m_leaving = false;
}

void TCostGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    openEditorOnCurrent();
}

void TCostGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, hint);
    // An editor closed by a key (Enter, Escape) hands the focus back to the
    // grid, which opens it again; one closed because the focus went
    // elsewhere stays closed until the grid has the focus again.
    if (hasFocus())
        openEditorOnCurrent();
}

void TCostGrid::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    if (!currentIndex().isValid())
        setCurrentIndex(m_model.index(0, 0));
    openEditorOnCurrent();
}

} // namespace vetrama
