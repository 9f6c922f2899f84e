#pragma once

#include "core/NumberText.h"
#include "core/SolveRecording.h"

#include <QDialog>

#include <array>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

namespace vetrama {

// The score of "Проверь себя" for one task: answers given and answers right.
struct CheckScore
{
    int asked = 0;
    int right = 0;
};

// "верно 7 из 9".
[[nodiscard]] QString CheckScoreText(const CheckScore &score);

// What "Проверь себя" asks about a step, in this order.
enum class CheckQuestion {
    Reduction, // the sum of the reduction constants of the step's matrix
    Penalty,   // the penalty of a zero cell the dialog names
    Cell,      // the cell the step branches on
    Child,     // whether the inclusion or the exclusion is followed
};

inline constexpr int CheckQuestionCount = 4;

// The questions the student chose; kept by the main window for the session.
struct CheckKinds
{
    std::array<bool, CheckQuestionCount> asked{true, false, true, false};

    [[nodiscard]] bool operator[](CheckQuestion q) const { return asked[static_cast<std::size_t>(q)]; }
    bool &operator[](CheckQuestion q) { return asked[static_cast<std::size_t>(q)]; }
};

// Asks what step k will do before the replay shows it, one question at a
// time, of the kinds the student ticks in the dialog: the reduction sum of
// the matrix the step reduces (shown in the dialog), the penalty of a zero
// it names, the branching cell (picked in the log's last table or the
// dialog's, or typed as row and column) and the child followed.
// "Проверить" says right or wrong with the right answer and its reason;
// an empty answer is not graded. "Дальше" and "Пропустить" (which counts
// nothing) go on to the next question, and after the last one accept the
// dialog; closing it rejects it, and the step stays unshown.
class TCheckForm final : public QDialog
{
    Q_OBJECT

public:
    // step must have an answer and its arithmetic.
    TCheckForm(const RecordedStep &step, int cityCount, const NumberFormat &format, CheckScore &score,
               CheckKinds &kinds, QWidget *parent = nullptr);

    // Whether any of the chosen kinds can be asked about step.
    [[nodiscard]] static bool asksAbout(const RecordedStep &step, const CheckKinds &kinds);

    // The zero whose penalty is asked: one of the step's zeros, varying
    // from step to step.
    [[nodiscard]] static ZeroEstimate namedZero(const BranchStep &arithmetic, int stepNo);

    [[nodiscard]] std::optional<CheckQuestion> question() const { return m_question; }

    void bbCheckClick();
    void bbSkipClick();
    // The cell picked in the log's table beside the dialog (rows and
    // columns from 1), as a click on it in the dialog's own table would.
    void pickCell(int row, int col);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] static bool applies(const RecordedStep &step, CheckQuestion q);
    void buildTable(int cityCount);
    void buildAnswers();
    [[nodiscard]] QGroupBox *buildKinds();
    void ask(CheckQuestion q);
    void goOn();
    // Right or wrong with the reason; none when nothing usable was given.
    [[nodiscard]] std::optional<bool> grade(QString &verdict) const;
    [[nodiscard]] std::optional<bool> gradeNumber(const QLineEdit &field, double expected,
                                                  QString &problem) const;
    [[nodiscard]] QString number(double value) const;
    [[nodiscard]] QString reductionReason() const;
    [[nodiscard]] QString penaltyReason() const;
    [[nodiscard]] QString cellReason() const;
    [[nodiscard]] QString childReason() const;
    void setAnswersEditable(bool editable);

    RecordedStep m_step;
    const StepAnswer &m_answer;
    const BranchStep &m_arithmetic;
    ZeroEstimate m_zero;
    int m_cityCount = 0;
    NumberFormat m_format;
    NumberFormat m_readFormat;
    CheckScore &m_score;
    CheckKinds &m_kinds;
    std::optional<CheckQuestion> m_question;
    bool m_graded = false;

    QLabel *lQuestion = nullptr;
    QTableWidget *Table = nullptr;
    QStackedWidget *Answers = nullptr;
    QLineEdit *nReduction = nullptr;
    QLabel *lPenalty = nullptr;
    QLineEdit *nPenalty = nullptr;
    QLineEdit *nRow = nullptr;
    QLineEdit *nCol = nullptr;
    QLabel *lChild = nullptr;
    QButtonGroup *Child = nullptr;
    QRadioButton *rbInclude = nullptr;
    QRadioButton *rbExclude = nullptr;
    QLabel *lResult = nullptr;
    QLabel *lScore = nullptr;
    std::array<QCheckBox *, CheckQuestionCount> cbAsk{};
    QPushButton *bbCheck = nullptr;
    QPushButton *bbSkip = nullptr;
};

} // namespace vetrama
