#include "ui/windows/CheckStep.h"

#include "core/Problem.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <variant>

namespace vetrama {

namespace {

QString scoreText(const CheckScore &score)
{
    return QStringLiteral("Счет: %1 из %2").arg(score.right).arg(score.asked);
}

QString cellText(int row, int col)
{
    return QStringLiteral("(%1, %2)").arg(row).arg(col);
}

} // namespace

TCheckForm::TCheckForm(int stepNo, const RecordedStep &previous, const StepAnswer &answer, int cityCount,
                       const NumberFormat &format, CheckScore &score, QWidget *parent)
    : QDialog(parent)
    , m_answer(answer)
    , m_format(format)
    , m_score(score)
{
    setObjectName(QStringLiteral("CheckForm"));
    setWindowTitle(QStringLiteral("Проверь себя"));
    // Narrow enough to stand beside the log, over the picture.
    setMaximumWidth(420);
    auto *layout = new QVBoxLayout(this);
    auto *question = new QLabel(
        QStringLiteral("Каким будет шаг № %1? Щелкните клетку ветвления в таблице предыдущего шага "
                       "(в ходе решения или здесь) или введите ее строку и столбец.")
            .arg(stepNo),
        this);
    question->setObjectName(QStringLiteral("lQuestion"));
    question->setWordWrap(true);
    layout->addWidget(question);

    // The previous table, rows and columns named by city.
    Table = new QTableWidget(cityCount, cityCount, this);
    Table->setObjectName(QStringLiteral("Table"));
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int i = 1; i <= cityCount; ++i) {
        Table->setHorizontalHeaderItem(i - 1, new QTableWidgetItem(QString::number(i)));
        Table->setVerticalHeaderItem(i - 1, new QTableWidgetItem(QString::number(i)));
        for (int j = 1; j <= cityCount; ++j) {
            const double value = previous.matrix(i, j);
            auto *item = new QTableWidgetItem(
                IsInfinite(value) ? QString::fromUtf8(InfinityText.data(), qsizetype(InfinityText.size()))
                                  : QString::fromStdString(FormatNumber(value, format)));
            item->setTextAlignment(Qt::AlignCenter);
            Table->setItem(i - 1, j - 1, item);
        }
    }
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // As large as the table, no larger.
    Table->resizeColumnsToContents();
    Table->resizeRowsToContents();
    Table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Table->setFixedSize(Table->verticalHeader()->sizeHint().width() + Table->horizontalHeader()->length()
                            + 2 * Table->frameWidth(),
                        Table->horizontalHeader()->sizeHint().height() + Table->verticalHeader()->length()
                            + 2 * Table->frameWidth());
    layout->addWidget(Table);

    auto *form = new QFormLayout;
    nReduction = new QLineEdit(this);
    nReduction->setObjectName(QStringLiteral("nReduction"));
    form->addRow(QStringLiteral("Константа приведения:"), nReduction);
    auto *cell = new QHBoxLayout;
    nRow = new QLineEdit(this);
    nRow->setObjectName(QStringLiteral("nRow"));
    nCol = new QLineEdit(this);
    nCol->setObjectName(QStringLiteral("nCol"));
    cell->addWidget(new QLabel(QStringLiteral("строка"), this));
    cell->addWidget(nRow);
    cell->addWidget(new QLabel(QStringLiteral("столбец"), this));
    cell->addWidget(nCol);
    form->addRow(QStringLiteral("Клетка ветвления:"), cell);
    layout->addLayout(form);
    connect(Table, &QTableWidget::cellClicked, this,
            [this](int row, int col) { pickCell(row + 1, col + 1); });
    if (m_answer.row == 0) {
        // No zero cell is left: only the reduction is asked.
        nRow->setEnabled(false);
        nCol->setEnabled(false);
        Table->setEnabled(false);
    }

    lReductionResult = new QLabel(this);
    lReductionResult->setObjectName(QStringLiteral("lReductionResult"));
    lReductionResult->setWordWrap(true);
    lCellResult = new QLabel(this);
    lCellResult->setObjectName(QStringLiteral("lCellResult"));
    lCellResult->setWordWrap(true);
    lScore = new QLabel(scoreText(m_score), this);
    lScore->setObjectName(QStringLiteral("lScore"));
    layout->addWidget(lReductionResult);
    layout->addWidget(lCellResult);
    layout->addWidget(lScore);

    auto *buttons = new QHBoxLayout;
    bbCheck = new QPushButton(QStringLiteral("Проверить"), this);
    bbCheck->setObjectName(QStringLiteral("bbCheck"));
    bbCheck->setDefault(true);
    bbSkip = new QPushButton(QStringLiteral("Пропустить"), this);
    bbSkip->setObjectName(QStringLiteral("bbSkip"));
    buttons->addStretch();
    buttons->addWidget(bbCheck);
    buttons->addWidget(bbSkip);
    layout->addLayout(buttons);
    connect(bbCheck, &QPushButton::clicked, this, &TCheckForm::bbCheckClick);
    connect(bbSkip, &QPushButton::clicked, this, [this] { done(SkipResult); });
}

QString TCheckForm::reductionVerdict(bool &right) const
{
    const auto parsed = ParseNumber(nReduction->text().trimmed().toStdString(), m_format);
    const double expected = m_answer.reduction;
    right = std::holds_alternative<double>(parsed)
            && std::abs(std::get<double>(parsed) - expected) <= 1e-9 * std::max(1.0, std::abs(expected));
    return QStringLiteral("%1 Константа приведения %2: сумма минимумов, вычтенных из строк и столбцов.")
        .arg(right ? QStringLiteral("Верно.") : QStringLiteral("Неверно."),
             QString::fromStdString(FormatNumber(expected, m_format)));
}

QString TCheckForm::cellVerdict(bool &right) const
{
    bool rowOk = false;
    bool colOk = false;
    const std::pair<int, int> given{nRow->text().trimmed().toInt(&rowOk),
                                    nCol->text().trimmed().toInt(&colOk)};
    const std::pair<int, int> chosen{m_answer.row, m_answer.col};
    right = rowOk && colOk
            && (given == chosen
                || std::find(m_answer.alternatives.begin(), m_answer.alternatives.end(), given)
                       != m_answer.alternatives.end());
    QString text = QStringLiteral("%1 Клетка %2: ее штраф %3 наибольший.")
                       .arg(right ? QStringLiteral("Верно.") : QStringLiteral("Неверно."),
                            cellText(m_answer.row, m_answer.col),
                            QString::fromStdString(FormatNumber(m_answer.penalty, m_format)));
    if (!m_answer.alternatives.empty()) {
        QStringList others;
        for (const auto &[row, col] : m_answer.alternatives)
            others << cellText(row, col);
        text += QStringLiteral(" Клетки «^» %1 тоже верны.").arg(others.join(QStringLiteral(", ")));
    }
    return text;
}

void TCheckForm::pickCell(int row, int col)
{
    if (m_checked || !nRow->isEnabled())
        return;
    nRow->setText(QString::number(row));
    nCol->setText(QString::number(col));
    Table->setCurrentCell(row - 1, col - 1);
}

void TCheckForm::bbCheckClick()
{
    if (m_checked) {
        accept();
        return;
    }
    bool right = false;
    lReductionResult->setText(reductionVerdict(right));
    ++m_score.asked;
    m_score.right += right ? 1 : 0;
    if (m_answer.row != 0) {
        lCellResult->setText(cellVerdict(right));
        ++m_score.asked;
        m_score.right += right ? 1 : 0;
    }
    lScore->setText(scoreText(m_score));
    m_checked = true;
    nReduction->setReadOnly(true);
    nRow->setReadOnly(true);
    nCol->setReadOnly(true);
    Table->setEnabled(false);
    bbCheck->setText(QStringLiteral("Дальше"));
    bbSkip->setEnabled(false);
}

} // namespace vetrama
