#pragma once

#include "core/NumberText.h"
#include "core/SolveRecording.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vetrama {

// The score of "Проверь себя" for one task: answers given and answers right.
struct CheckScore
{
    int asked = 0;
    int right = 0;
};

// Asks what step k will do before the replay shows it: the reduction
// constant of its matrix and the cell it branches on, picked in the previous
// table (in the log beside the dialog or in the dialog's copy of it) or
// typed as row and column. "Проверить" says right or
// wrong for each answer with the right one and its reason, and the score;
// then "Дальше" accepts. "Пропустить" ends with SkipResult and counts
// nothing; closing the dialog rejects it, and the step stays unshown.
class TCheckForm final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int SkipResult = 2;

    TCheckForm(int stepNo, const RecordedStep &previous, const StepAnswer &answer, int cityCount,
               const NumberFormat &format, CheckScore &score, QWidget *parent = nullptr);

    void bbCheckClick();
    // The cell picked in the log's table beside the dialog (rows and
    // columns from 1), as a click on it in the dialog's own table would.
    void pickCell(int row, int col);

private:
    [[nodiscard]] QString reductionVerdict(bool &right) const;
    [[nodiscard]] QString cellVerdict(bool &right) const;

    StepAnswer m_answer;
    NumberFormat m_format;
    CheckScore &m_score;
    bool m_checked = false;

    QTableWidget *Table = nullptr;
    QLineEdit *nReduction = nullptr;
    QLineEdit *nRow = nullptr;
    QLineEdit *nCol = nullptr;
    QLabel *lReductionResult = nullptr;
    QLabel *lCellResult = nullptr;
    QLabel *lScore = nullptr;
    QPushButton *bbCheck = nullptr;
    QPushButton *bbSkip = nullptr;
};

} // namespace vetrama
