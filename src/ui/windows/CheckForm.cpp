/*
 * A quiz dialog over one recorded solving step. It shows the matrix that the step reduces, then
 * asks up to four questions in a fixed order: the sum of the reduction constants, the estimate of
 * one zero, the branching cell, and whether the branch follows inclusion or exclusion. Each
 * question has its own page in a stacked widget. The chosen kinds and the running score live in
 * the caller's CheckKinds and CheckScore, which are changed through references, so they last
 * beyond the dialog. Control runs goOn → ask → bbCheckClick (grade, then "Дальше") → goOn until no
 * chosen question remains, and then the dialog accepts.
 */
#include "ui/windows/CheckForm.h"

#include "core/ArithmeticLog.h"
#include "core/Problem.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <variant>

namespace vetrama {

namespace {

QString cellText(int row, int col)
{
    return QString::fromStdString(CellName(row, col));
}

QString verdictWord(bool right)
{
    return right ? TCheckForm::tr("Верно.") : TCheckForm::tr("Неверно.");
}

// Answers are read as the task was typed, and with the other of "." and
// "," as well, as the cost grid reads them (unless the locale groups
// thousands with it).
NumberFormat answerFormat(const NumberFormat &written)
{
    // The extra separator starts cleared, so none is accepted when both candidates are ruled out.
    // With a written "," and a locale that groups thousands with a space, "." is also read. With a
    // written "," and a "." group separator, nothing extra is read.
    NumberFormat read = written;
    read.alsoReadSeparator.clear();
    const QString group = QLocale().groupSeparator();
    for (const char *other : {".", ","}) {
        if (written.decimalSeparator != other && group != QLatin1String(other)) {
            read.alsoReadSeparator = other;
            break;
        }
    }
    return read;
}

bool sameNumber(double given, double expected)
{
    // An infinite cost matches only another infinity. Finite values are compared with a relative
    // tolerance of 1e-9, which never falls below 1e-9 absolute. For example, against 12 an answer
    // of 12.0000000001 differs by 1e-10, which is within 1.2e-8, so it counts as right.
    if (IsInfinite(expected) || IsInfinite(given))
        return IsInfinite(expected) && IsInfinite(given);
    return std::abs(given - expected) <= 1e-9 * std::max(1.0, std::abs(expected));
}

QLabel *buddyLabel(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

QString CheckScoreText(const CheckScore &score)
{
    return TCheckForm::tr("верно %1 из %2").arg(score.right).arg(score.asked);
}

// The step's answer and arithmetic are dereferenced here, so both must be present; applies()
// returns false when either is missing.
TCheckForm::TCheckForm(const RecordedStep &step, int cityCount, const NumberFormat &format, CheckScore &score,
                       CheckKinds &kinds, QWidget *parent)
    : QDialog(parent)
    , m_step(step)
    , m_answer(*m_step.answer)
    , m_arithmetic(*m_step.arithmetic)
    , m_cityCount(cityCount)
    , m_format(format)
    , m_readFormat(answerFormat(format))
    , m_score(score)
    , m_kinds(kinds)
{
    setObjectName(QStringLiteral("CheckForm"));
    setWindowTitle(tr("Проверь себя"));
    // A zero is named only when there is a branching cell. Otherwise m_zero stays
    // default-constructed, and the penalty page is never asked, because applies() rejects it.
    if (m_arithmetic.cell.Row != 0)
        m_zero = namedZero(m_arithmetic, m_step.number);

    auto *layout = new QVBoxLayout(this);
    // The dialog is as large as its contents need, the whole table and
    // every row below it, and no larger.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    lQuestion = new QLabel(this);
    lQuestion->setObjectName(QStringLiteral("lQuestion"));
    lQuestion->setWordWrap(true);
    // There are three wordings: the first table of an uncontinued solve is the problem itself; a
    // step that opens a branch starts from the problem with the branch's cells removed; any other
    // step reduces the previous step's table.
    const bool firstTable = !m_step.continuation && m_step.number == 1;
    lQuestion->setText(firstTable ? tr("Шаг № 1 приводит условие задачи:")
                       : m_step.opensBranch
                           ? tr("Шаг № %1 начинает ветвь, взятую из открытых. Ее матрица — условие задачи "
                                "без вычеркнутых и запрещенных ветвью клеток:")
                                 .arg(m_step.number)
                           : tr("Шаг № %1. Матрица, которую он приводит (таблица предыдущего шага после его "
                                "решения):")
                                 .arg(m_step.number));
    layout->addWidget(lQuestion);

    buildTable(cityCount);
    lQuestion->setBuddy(Table);
    layout->addWidget(Table, 0, Qt::AlignLeft);

    // This must come after namedZero, because the penalty label and its accessible name take
    // m_zero's cell.
    buildAnswers();
    layout->addWidget(Answers);

    lResult = new QLabel(this);
    lResult->setObjectName(QStringLiteral("lResult"));
    lResult->setWordWrap(true);
    lResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(lResult);
    lScore = new QLabel(tr("Счет: %1").arg(CheckScoreText(m_score)), this);
    lScore->setObjectName(QStringLiteral("lScore"));
    layout->addWidget(lScore);

    auto *buttons = new QHBoxLayout;
    bbCheck = new QPushButton(tr("Проверить"), this);
    bbCheck->setObjectName(QStringLiteral("bbCheck"));
    bbCheck->setDefault(true);
    bbSkip = new QPushButton(tr("Пропустить"), this);
    bbSkip->setObjectName(QStringLiteral("bbSkip"));
    buttons->addStretch();
    buttons->addWidget(bbCheck);
    buttons->addWidget(bbSkip);
    layout->addLayout(buttons);
    connect(bbCheck, &QPushButton::clicked, this, &TCheckForm::bbCheckClick);
    connect(bbSkip, &QPushButton::clicked, this, &TCheckForm::bbSkipClick);

    layout->addWidget(buildKinds());

    // Words wrap at the width of the table or of the answers, whichever is
    // wider, and never narrower than a comfortable line.
    const int width = std::max({Table->width(), Answers->sizeHint().width(), 360});
    lQuestion->setFixedWidth(width);
    lResult->setFixedWidth(width);

    // With no current question yet, goOn starts from the first kind.
    goOn();
}

void TCheckForm::buildTable(int cityCount)
{
    // The matrix the step reduces, rows and columns named by city.
    Table = new QTableWidget(cityCount, cityCount, this);
    Table->setObjectName(QStringLiteral("Table"));
    Table->setAccessibleName(tr("Матрица шага"));
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table for the answers; the arrows move inside it.
    Table->setTabKeyNavigation(false);
    for (int i = 1; i <= cityCount; ++i) {
        Table->setHorizontalHeaderItem(i - 1, new QTableWidgetItem(QString::number(i)));
        Table->setVerticalHeaderItem(i - 1, new QTableWidgetItem(QString::number(i)));
        for (int j = 1; j <= cityCount; ++j) {
            // posed() is indexed by city number from 1, which is why the loops run from 1 while
            // the table cells are 0-based.
            const double value = m_step.posed(i, j);
            auto *item = new QTableWidgetItem(
                IsInfinite(value) ? QString::fromUtf8(InfinityText.data(), qsizetype(InfinityText.size()))
                                  : QString::fromStdString(FormatNumber(value, m_format)));
            item->setTextAlignment(Qt::AlignCenter);
            Table->setItem(i - 1, j - 1, item);
        }
    }
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Table->resizeColumnsToContents();
    Table->resizeRowsToContents();
    Table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // As large as the table, no larger: the layout keeps this size.
    Table->setFixedSize(Table->verticalHeader()->sizeHint().width() + Table->horizontalHeader()->length()
                            + 2 * Table->frameWidth(),
                        Table->horizontalHeader()->sizeHint().height() + Table->verticalHeader()->length()
                            + 2 * Table->frameWidth());
    // cellClicked reports 0-based indices, while pickCell takes city numbers.
    connect(Table, &QTableWidget::cellClicked, this,
            [this](int row, int col) { pickCell(row + 1, col + 1); });
    Table->installEventFilter(this);
}

void TCheckForm::buildAnswers()
{
    // One page of answer fields a question; only the current one shows.
    Answers = new QStackedWidget(this);
    Answers->setObjectName(QStringLiteral("Answers"));
    // Each call appends one page, so the order of the calls below sets the page indices 0 to 3.
    // ask() shows page int(q), so this order must match CheckQuestion's numbering.
    const auto page = [this] {
        auto *widget = new QWidget(Answers);
        auto *row = new QHBoxLayout(widget);
        row->setContentsMargins(0, 0, 0, 0);
        Answers->addWidget(widget);
        return row;
    };

    nReduction = new QLineEdit(this);
    nReduction->setObjectName(QStringLiteral("nReduction"));
    nReduction->setAccessibleName(tr("Сумма констант приведения"));
    QHBoxLayout *reduction = page();
    reduction->addWidget(buddyLabel(tr("Сумма &констант приведения:"), nReduction, this));
    reduction->addWidget(nReduction);

    nPenalty = new QLineEdit(this);
    nPenalty->setObjectName(QStringLiteral("nPenalty"));
    lPenalty = buddyLabel(tr("&Оценка нуля %1:").arg(cellText(m_zero.row, m_zero.col)), nPenalty, this);
    lPenalty->setObjectName(QStringLiteral("lPenalty"));
    nPenalty->setAccessibleName(tr("Оценка нуля %1").arg(cellText(m_zero.row, m_zero.col)));
    QHBoxLayout *penalty = page();
    penalty->addWidget(lPenalty);
    penalty->addWidget(nPenalty);

    nRow = new QLineEdit(this);
    nRow->setObjectName(QStringLiteral("nRow"));
    nRow->setAccessibleName(tr("Строка клетки ветвления"));
    nCol = new QLineEdit(this);
    nCol->setObjectName(QStringLiteral("nCol"));
    nCol->setAccessibleName(tr("Столбец клетки ветвления"));
    QHBoxLayout *cell = page();
    cell->addWidget(new QLabel(tr("Клетка ветвления:"), this));
    cell->addWidget(buddyLabel(tr("&строка"), nRow, this));
    cell->addWidget(nRow);
    cell->addWidget(buddyLabel(tr("с&толбец"), nCol, this));
    cell->addWidget(nCol);

    const QString branched = cellText(m_arithmetic.cell.Row, m_arithmetic.cell.Col);
    rbInclude = new QRadioButton(tr("&включение"), this);
    rbInclude->setObjectName(QStringLiteral("rbInclude"));
    rbInclude->setAccessibleName(tr("Включение %1").arg(branched));
    rbExclude = new QRadioButton(tr("&исключение"), this);
    rbExclude->setObjectName(QStringLiteral("rbExclude"));
    rbExclude->setAccessibleName(tr("Исключение %1").arg(branched));
    // Neither button starts checked, so grade() can tell that no answer was given.
    Child = new QButtonGroup(this);
    Child->addButton(rbInclude);
    Child->addButton(rbExclude);
    lChild = buddyLabel(tr("Клетка %1, следуем:").arg(branched), rbInclude, this);
    lChild->setObjectName(QStringLiteral("lChild"));
    QHBoxLayout *child = page();
    child->addWidget(lChild);
    child->addWidget(rbInclude);
    child->addWidget(rbExclude);
    child->addStretch();
}

QGroupBox *TCheckForm::buildKinds()
{
    auto *group = new QGroupBox(tr("Спрашивать"), this);
    group->setObjectName(QStringLiteral("gbAsk"));
    auto *grid = new QGridLayout(group);
    const char *const names[] = {"cbAskReduction", "cbAskPenalty", "cbAskCell", "cbAskChild"};
    const QString captions[]
        = {tr("сумму констант"), tr("оценку нуля"), tr("клетку ветвления"), tr("включение или исключение")};
    for (int k = 0; k < CheckQuestionCount; ++k) {
        auto *box = new QCheckBox(captions[k], group);
        box->setObjectName(QLatin1String(names[k]));
        box->setChecked(m_kinds.asked[std::size_t(k)]);
        // The boxes fill two columns, row by row: for k = 3 the box goes to row 1, column 1.
        grid->addWidget(box, k / 2, k % 2);
        cbAsk[std::size_t(k)] = box;
        // The change goes straight into the caller's kinds, so goOn sees it at the next question.
        // When only one box stays checked, that box is disabled so it cannot be cleared; checking
        // another one enables it again.
        connect(box, &QCheckBox::toggled, this, [this, k](bool on) {
            m_kinds.asked[std::size_t(k)] = on;
            // At least one kind stays: its box cannot be cleared.
            const int chosen = int(std::count(m_kinds.asked.begin(), m_kinds.asked.end(), true));
            for (QCheckBox *other : cbAsk)
                other->setEnabled(!(chosen == 1 && other->isChecked()));
        });
    }
    // The same lock is applied to the kinds the dialog opens with.
    const int chosen = int(std::count(m_kinds.asked.begin(), m_kinds.asked.end(), true));
    for (QCheckBox *box : cbAsk)
        box->setEnabled(!(chosen == 1 && box->isChecked()));
    return group;
}

bool TCheckForm::applies(const RecordedStep &step, CheckQuestion q)
{
    if (!step.answer || !step.arithmetic)
        return false;
    // Without a zero cell only the reduction can be asked.
    return q == CheckQuestion::Reduction || step.arithmetic->cell.Row != 0;
}

bool TCheckForm::asksAbout(const RecordedStep &step, const CheckKinds &kinds)
{
    for (int k = 0; k < CheckQuestionCount; ++k)
        if (kinds.asked[std::size_t(k)] && applies(step, CheckQuestion(k)))
            return true;
    return false;
}

ZeroEstimate TCheckForm::namedZero(const BranchStep &arithmetic, int stepNo)
{
    if (arithmetic.zeros.empty())
        return {};
    // The zero is chosen by the step number modulo the count of zeros, so the choice is repeatable
    // for a given step. With 3 zeros, step 7 names zeros[1]. With no zeros, a default ZeroEstimate
    // is returned.
    return arithmetic.zeros[std::size_t(stepNo) % arithmetic.zeros.size()];
}

void TCheckForm::goOn()
{
    // The next question after the current one that is chosen now.
    const int from = m_question ? int(*m_question) + 1 : 0;
    for (int k = from; k < CheckQuestionCount; ++k) {
        if (m_kinds.asked[std::size_t(k)] && applies(m_step, CheckQuestion(k))) {
            ask(CheckQuestion(k));
            return;
        }
    }
    if (m_question) {
        // At least one question was shown and none of the chosen ones remain, so the dialog closes
        // as accepted.
        accept();
        return;
    }
    // Nothing chosen applies here (the caller asks asksAbout first):
    // the reduction always does.
    ask(CheckQuestion::Reduction);
}

void TCheckForm::ask(CheckQuestion q)
{
    m_question = q;
    // Each page starts ungraded, with an empty result line, editable fields and the "Проверить"
    // caption.
    m_graded = false;
    Answers->setCurrentIndex(int(q));
    lResult->clear();
    setAnswersEditable(true);
    bbCheck->setText(tr("Проверить"));
    bbSkip->setEnabled(true);
    QWidget *field = nullptr;
    switch (q) {
    case CheckQuestion::Reduction:
        field = nReduction;
        break;
    case CheckQuestion::Penalty:
        field = nPenalty;
        break;
    case CheckQuestion::Cell:
        field = nRow;
        break;
    case CheckQuestion::Child:
        field = rbInclude;
        break;
    }
    // Every enumerator sets field in the switch above, so the focus always lands on the field for
    // the question.
    field->setFocus(Qt::OtherFocusReason);
}

void TCheckForm::setAnswersEditable(bool editable)
{
    // Line edits become read-only, which keeps the answer readable. Radio buttons have no
    // read-only state, so they are disabled instead.
    for (QLineEdit *field : {nReduction, nPenalty, nRow, nCol})
        field->setReadOnly(!editable);
    rbInclude->setEnabled(editable);
    rbExclude->setEnabled(editable);
}

void TCheckForm::bbCheckClick()
{
    if (!m_question)
        return;
    // After grading, the same button reads "Дальше" and moves on.
    if (m_graded) {
        goOn();
        return;
    }
    QString verdict;
    const std::optional<bool> right = grade(verdict);
    lResult->setText(verdict);
    // No usable answer: the verdict holds the reason, the score is unchanged and the question
    // stays open for another try.
    if (!right)
        return;
    // Only graded answers count toward asked; a skip never changes the score.
    ++m_score.asked;
    m_score.right += *right ? 1 : 0;
    lScore->setText(tr("Счет: %1").arg(CheckScoreText(m_score)));
    m_graded = true;
    setAnswersEditable(false);
    bbCheck->setText(tr("Дальше"));
    bbSkip->setEnabled(false);
    bbCheck->setFocus(Qt::OtherFocusReason);
}

void TCheckForm::bbSkipClick()
{
    if (m_question && !m_graded)
        goOn();
}

QString TCheckForm::number(double value) const
{
    return QString::fromStdString(ArithmeticNumber(value, m_format));
}

std::optional<bool> TCheckForm::gradeNumber(const QLineEdit &field, double expected, QString &problem) const
{
    const QString text = field.text().trimmed();
    if (text.isEmpty()) {
        problem = tr("Нет ответа: введите его или нажмите «Пропустить».");
        return std::nullopt;
    }
    // "∞", or "inf" in any case, stands for infinity, and is right only when the expected value is
    // infinite.
    if (text == QStringLiteral("∞") || text.compare(QStringLiteral("inf"), Qt::CaseInsensitive) == 0)
        return sameNumber(InfinityCost, expected);
    // The text is read with the task's separator and, when allowed, the other one. Any result that
    // is not a double means the text did not parse.
    const auto parsed = ParseNumber(text.toStdString(), m_readFormat);
    if (!std::holds_alternative<double>(parsed)) {
        problem = tr("«%1» — не число (бесконечность пишется «∞» или «inf»): исправьте ответ или "
                     "нажмите «Пропустить».")
                      .arg(text);
        return std::nullopt;
    }
    return sameNumber(std::get<double>(parsed), expected);
}

std::optional<bool> TCheckForm::grade(QString &verdict) const
{
    std::optional<bool> right;
    QString reason;
    switch (*m_question) {
    case CheckQuestion::Reduction:
        // verdict receives the problem text when the answer cannot be graded. When it can, the
        // verdict is replaced after the switch.
        right = gradeNumber(*nReduction, m_arithmetic.reached.constants.sum, verdict);
        reason = reductionReason();
        break;
    case CheckQuestion::Penalty:
        right = gradeNumber(*nPenalty, m_zero.penalty, verdict);
        reason = penaltyReason();
        break;
    case CheckQuestion::Cell: {
        const QString rowText = nRow->text().trimmed();
        const QString colText = nCol->text().trimmed();
        if (rowText.isEmpty() || colText.isEmpty()) {
            verdict = tr("Нет ответа: введите строку и столбец (или щелкните клетку) либо нажмите "
                         "«Пропустить».");
            return std::nullopt;
        }
        bool rowOk = false;
        bool colOk = false;
        const std::pair<int, int> given{rowText.toInt(&rowOk), colText.toInt(&colOk)};
        // Numbers outside 1..cityCount are refused without scoring. With 4 cities, a row of "5"
        // brings the message asking for numbers from 1 to 4.
        if (!rowOk || !colOk || given.first < 1 || given.first > m_cityCount || given.second < 1
            || given.second > m_cityCount) {
            verdict = tr("Строка и столбец — номера городов от 1 до %1: исправьте ответ или нажмите "
                         "«Пропустить».")
                          .arg(m_cityCount);
            return std::nullopt;
        }
        // The recorded cell counts as right, and so does any of the listed alternatives.
        right = given == std::pair{m_answer.row, m_answer.col}
                || std::find(m_answer.alternatives.begin(), m_answer.alternatives.end(), given)
                       != m_answer.alternatives.end();
        reason = cellReason();
        break;
    }
    case CheckQuestion::Child:
        if (!Child->checkedButton()) {
            verdict = tr("Нет ответа: выберите включение или исключение либо нажмите «Пропустить».");
            return std::nullopt;
        }
        // The answer is right when the checked button agrees with the child the step actually
        // followed.
        right = rbInclude->isChecked() == m_arithmetic.include;
        reason = childReason();
        break;
    }
    // right is empty only after an early return, so this line always runs for a graded answer.
    if (right)
        verdict = verdictWord(*right) + QLatin1Char(' ') + reason;
    return right;
}

QString TCheckForm::reductionReason() const
{
    // The constants as the log lists them: rows first, then columns.
    const auto terms = [this](const auto &constants) {
        QStringList items;
        // Only the constants that are present are listed. With row constants 2 at city 1 and 5 at
        // city 3, the row part reads "2 + 5"; with none at all, it reads "нет".
        for (int k = 1; k <= m_cityCount; ++k)
            if (const auto &c = constants[std::size_t(k)])
                items << number(*c);
        return items.isEmpty() ? tr("нет") : items.join(QStringLiteral(" + "));
    };
    const ReducedMatrix &reached = m_arithmetic.reached;
    // The bound is the reached matrix's base plus the constants sum.
    return tr("Сумма констант приведения %1: строки %2, столбцы %3. H = %4 + %1 = %5.")
        .arg(number(reached.constants.sum), terms(reached.constants.rows), terms(reached.constants.cols),
             number(reached.base), number(m_arithmetic.bound));
}

QString TCheckForm::penaltyReason() const
{
    return tr("Оценка нуля %1: %2 + %3 = %4 (минимум строки без него + минимум столбца).")
        .arg(cellText(m_zero.row, m_zero.col), number(m_zero.rowMin), number(m_zero.colMin),
             number(m_zero.penalty));
}

QString TCheckForm::cellReason() const
{
    QString text = tr("Клетка ветвления %1: ее оценка %2 наибольшая.")
                       .arg(cellText(m_answer.row, m_answer.col), number(m_answer.penalty));
    if (!m_answer.alternatives.empty()) {
        QStringList others;
        for (const auto &[row, col] : m_answer.alternatives)
            others << cellText(row, col);
        text += tr(" Клетки «^» %1 тоже верны.").arg(others.join(QStringLiteral(", ")));
    }
    return text;
}

QString TCheckForm::childReason() const
{
    const BranchStep &s = m_arithmetic;
    const QString cell = cellText(s.cell.Row, s.cell.Col);
    const QString h = number(s.bound);
    const QString sums = tr("включение %1 + %2 = %3, исключение %1 + %4 = %5")
                             .arg(h, number(s.includeConstants.sum), number(s.includeSum),
                                  number(s.cell.MaxPenalty), number(s.excludeSum));
    // When the edge closes the tour it is included without any comparison of bounds.
    if (s.closesTour)
        return tr("Ребро %1 последнее: включаем.").arg(cell);
    // Both bounds add to the same H, so comparing the added parts is enough. With H 20, inclusion
    // constants 3 and a penalty of 5, the bounds are 23 and 25.
    const double included = s.includeConstants.sum;
    const double excluded = s.cell.MaxPenalty;
    // Whole sentences for either child, so that a translation may order
    // its words as its language needs.
    if (!(included < excluded) && !(included > excluded))
        return (s.include ? tr("Следуем включению %1: %2 — границы равны.")
                          : tr("Следуем исключению %1: %2 — границы равны."))
            .arg(cell, sums);
    // The sentence follows s.include, the child the step recorded, in both this case and the equal
    // one.
    return (s.include ? tr("Следуем включению %1: %2 — меньшая граница.")
                      : tr("Следуем исключению %1: %2 — меньшая граница."))
        .arg(cell, sums);
}

void TCheckForm::pickCell(int row, int col)
{
    // A pick counts only while the cell question is open and ungraded; clicks at any other time
    // change nothing. Moving the current cell lets arrow keys go on from the picked cell.
    if (m_question != CheckQuestion::Cell || m_graded)
        return;
    nRow->setText(QString::number(row));
    nCol->setText(QString::number(col));
    Table->setCurrentCell(row - 1, col - 1);
}

bool TCheckForm::eventFilter(QObject *watched, QEvent *event)
{
    // In the table Space or Enter picks the current cell, as a click does.
    if (watched == Table && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Space or Enter acts only on a valid current cell while the cell question is open. Focus
        // then moves to the row field, and returning true stops the table from handling the key
        // itself.
        if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
            && m_question == CheckQuestion::Cell && !m_graded && Table->currentIndex().isValid()) {
            pickCell(Table->currentRow() + 1, Table->currentColumn() + 1);
            nRow->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vetrama
