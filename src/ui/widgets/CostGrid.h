#pragma once

#include "core/Matrix.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <array>
#include <functional>

namespace vetrama {

// The texts of all (MaxCities + 1) x (MaxCities + 1) cells of the cost grid, addressed as (column, row)
// from 0; row 0 and column 0 are the fixed header cells. The grid shows the
// first colCount columns and rowCount rows; a cell outside them keeps its
// text and shows it again when the grid grows.
//
// As a Qt model it holds only the normal cells: model index (row, column)
// is cell (column + 1, row + 1), and the header cells are header data.
class CostGridModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int MaxCells = MaxCities + 1;

    explicit CostGridModel(QObject *parent = nullptr);

    [[nodiscard]] QString cell(int col, int row) const;
    void setCell(int col, int row, const QString &text);

    [[nodiscard]] int colCount() const { return m_colCount; }
    [[nodiscard]] int gridRowCount() const { return m_rowCount; }
    // Counts include the fixed row or column: 4 to MaxCells.
    void setColCount(int count);
    void setRowCount(int count);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::array<QString, MaxCells * MaxCells> m_cells;
    int m_colCount = ClassicMaxCities + 1;
    int m_rowCount = ClassicMaxCities + 1;
};

// The in-place editor: a line edit that writes every change straight into
// the cell, as the grid's own editor does, so the cell holds what the user
// sees even while the editor is open. A cell with an edit mask shows the
// mask and takes no typing.
class CostCellDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using EditMask = std::function<QString(int col, int row)>;
    // Called for Tab (true) or Shift+Tab (false) in the editor.
    using TabOut = std::function<void(bool forward)>;
    // Moves to the neighbouring cell, by one column or one row; false at
    // the grid's edge.
    using MoveBy = std::function<bool(int cols, int rows)>;

    CostCellDelegate(EditMask editMask, TabOut tabOut, MoveBy moveBy, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    EditMask m_editMask;
    TabOut m_tabOut;
    MoveBy m_moveBy;
};

// The string grid Costs: fixed header row and column, lines between all
// cells, and an in-place editor that is open on the current cell whenever
// the grid has the focus. As in a spreadsheet, Up and Down move between
// rows, and Left at the start of a cell's text or Right at its end (or with
// the whole text selected) move to the next column; the new cell's text is
// selected, so typing replaces it.
class TCostGrid final : public QTableView
{
    Q_OBJECT

public:
    TCostGrid(CostGridModel &model, CostCellDelegate::EditMask editMask, QWidget *parent = nullptr);

    [[nodiscard]] CostGridModel &cells() const { return m_model; }
    // Sets the current cell by grid address (column, row from 1).
    void setCurrentCell(int col, int row);
    // Makes the neighbouring cell current, as the arrow keys do; false at
    // the grid's edge.
    bool moveCurrentBy(int cols, int rows);

    // Column widths and row heights as the grid counts them, without the
    // one-pixel line that follows each cell: the design's, for an 11-pixel
    // face. The first column is a pixel wider than the others.
    static constexpr int DefaultColWidth = 45;
    static constexpr int DefaultRowHeight = 25;
    static constexpr int GridLineWidth = 1;

    // Sizes every cell, the header cells too, for a larger face; the lines
    // stay one pixel. The same size again leaves the columns as they are.
    void setCellSize(int colWidth, int rowHeight);
    // The size that shows the header row and column and cities columns and
    // rows whole, each with its line, and nothing more.
    [[nodiscard]] QSize sizeFor(int cities) const;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void openEditorOnCurrent();
    // Tab leaves the grid for the next control in the window's tab order,
    // as it does from any other control.
    void leaveByTab(bool forward);

    CostGridModel &m_model;
    bool m_leaving = false;
    // Set by the constructor.
    int m_colWidth = 0;
    int m_rowHeight = 0;
};

} // namespace vetrama
