#include "ui/windows/Main.h"

#include "render/Images.h"
#include "ui/app/Dialogs.h"
#include "ui/app/Hints.h"
#include "ui/widgets/LogPane.h"
#include "ui/windows/CheckStep.h"

#include "core/SolutionLog.h"
#include "core/TreeRecording.h"

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

// The replay of the last solve: the commands that step through its
// recording and the show that steps on by itself.

namespace vetrama {

namespace {

QAction *replayAction(QObject *parent, const char *name, const QString &caption, const QString &hint,
                      ImageIndex image, const QKeySequence &shortcut)
{
    auto *action = new QAction(ImageListIcon(image), caption, parent);
    action->setObjectName(QLatin1String(name));
    SetHint(*action, hint);
    action->setShortcut(shortcut);
    action->setEnabled(false);
    return action;
}

} // namespace

void TMainForm::buildReplayActions()
{
    mmFirstStep = replayAction(this, "mmFirstStep", QStringLiteral("В &начало"),
                               QStringLiteral("В начало|Показать решение с самого начала"),
                               ImageIndex::FirstStep, QKeySequence(Qt::ALT | Qt::Key_Home));
    mmPreviousStep = replayAction(this, "mmPreviousStep", QStringLiteral("Пр&едыдущий шаг"),
                                  QStringLiteral("Предыдущий шаг|Вернуться на шаг назад"),
                                  ImageIndex::PreviousStep, QKeySequence(Qt::ALT | Qt::Key_Left));
    mmNextStep = replayAction(this, "mmNextStep", QStringLiteral("С&ледующий шаг"),
                              QStringLiteral("Следующий шаг|Показать следующий шаг решения"),
                              ImageIndex::NextStep, QKeySequence(Qt::ALT | Qt::Key_Right));
    mmLastStep = replayAction(this, "mmLastStep", QStringLiteral("В &конец"),
                              QStringLiteral("В конец|Показать решение целиком"), ImageIndex::LastStep,
                              QKeySequence(Qt::ALT | Qt::Key_End));
    mmShow = replayAction(this, "mmShow", QStringLiteral("П&оказ"),
                          QStringLiteral("Показ|Показывать решение шаг за шагом"), ImageIndex::ReplayShow,
                          QKeySequence(Qt::Key_F5));
    mmShow->setCheckable(true);
    mmCheckYourself
        = replayAction(this, "mmCheckYourself", QStringLiteral("Проверь &себя"),
                       QStringLiteral("Проверь себя|Отвечать, что сделает шаг, прежде чем он будет показан"),
                       ImageIndex::CheckYourself, {});
    mmCheckYourself->setCheckable(true);
    // Its picture is a ticked box, on or off; in the menu the style's own
    // check box shows whether it is on, and the tool bar's pressed button.
    mmCheckYourself->setIconVisibleInMenu(false);
    connect(mmCheckYourself, &QAction::triggered, this, &TMainForm::runCheckYourself);

    connect(mmFirstStep, &QAction::triggered, this, &TMainForm::mmFirstStepClick);
    connect(mmPreviousStep, &QAction::triggered, this, &TMainForm::mmPreviousStepClick);
    connect(mmNextStep, &QAction::triggered, this, &TMainForm::mmNextStepClick);
    connect(mmLastStep, &QAction::triggered, this, &TMainForm::mmLastStepClick);
    connect(mmShow, &QAction::triggered, this, &TMainForm::runShow);

    m_showTimer = new QTimer(this);
    m_showTimer->setObjectName(QStringLiteral("ShowTimer"));
    connect(m_showTimer, &QTimer::timeout, this, &TMainForm::showTimerTick);
}

bool TMainForm::replayable() const
{
    return m_recording && m_recording->lastStep() > 0 && !m_lastSolve.error && !(m_search && m_search->error);
}

void TMainForm::enableReplayCommands()
{
    const bool on = replayable();
    const int last = on ? m_recording->lastStep() : 0;
    mmFirstStep->setEnabled(on && m_shownStep > 0);
    mmPreviousStep->setEnabled(on && m_shownStep > 0);
    mmNextStep->setEnabled(on && m_shownStep < last);
    // Checking oneself, the end would show steps not yet answered.
    const bool checking = mmCheckYourself->isChecked();
    mmLastStep->setEnabled(on && m_shownStep < last && (!checking || m_revealed >= last));
    mmShow->setEnabled(on);
    mmCheckYourself->setEnabled(on);
    if (!on || m_shownStep == last) {
        mmShow->setChecked(false);
        m_showTimer->stop();
    }
    if (on && m_shownStep < last) {
        lbStep->setText(QStringLiteral("Шаг %1 из %2").arg(m_shownStep).arg(last));
        lbStep->show();
    } else {
        lbStep->hide();
    }
}

SearchOutcome TMainForm::searchAt(int k) const
{
    SearchOutcome search = shownSearch();
    if (m_recording && k < m_recording->lastStep()) {
        // Nothing is known yet of the answer: no node is the record.
        search.tree = m_recording->step(k).tree;
        search.recordNode.reset();
    }
    return search;
}

void TMainForm::showStep(int k)
{
    if (!replayable())
        return;
    k = std::clamp(k, 0, m_recording->lastStep());
    m_shownStep = k;
    // The last step is the whole solve: the log exactly as the solve and
    // the continuation wrote it.
    const bool whole = k == m_recording->lastStep();
    ShowLog(*Results, whole ? m_state.log : m_recording->logAt(k));
    drawStep(k);

    // The step's own lines into view, its first line at least; the end of
    // the log first, so the step's first line comes as high as it can.
    const int first = k > 0 ? static_cast<int>(m_recording->step(k - 1).lines) : 0;
    QTextDocument *document = Results->document();
    QTextCursor end(document);
    end.movePosition(QTextCursor::End);
    Results->setTextCursor(end);
    Results->ensureCursorVisible();
    Results->setTextCursor(
        QTextCursor(document->findBlockByNumber(std::min(first, document->blockCount() - 1))));
    Results->ensureCursorVisible();

    if (m_treeViewer && m_treeViewer->isShown())
        showSearchTree();
    enableReplayCommands();
    // Checking oneself, the end of the replay gives the score.
    if (whole && mmCheckYourself->isChecked())
        showCheckScore();
}

void TMainForm::showCheckScore()
{
    if (m_score.asked == 0)
        return;
    lbScore->setText(QStringLiteral("Проверь себя: %1").arg(CheckScoreText(m_score)));
    lbScore->show();
}

void TMainForm::drawStep(int k)
{
    Graph->draw([this, k](TreeSurface &surface) {
        surface.setPen(Black, m_solvePenWidth);
        PlayBack(surface, m_recording->opsAt(k));
    });
}

void TMainForm::mmFirstStepClick()
{
    showStep(0);
}

void TMainForm::mmPreviousStepClick()
{
    if (m_shownStep > 0)
        showStep(m_shownStep - 1);
}

void TMainForm::mmNextStepClick()
{
    if (replayable() && m_shownStep < m_recording->lastStep())
        (void) revealNextStep();
}

void TMainForm::mmLastStepClick()
{
    if (replayable() && mmLastStep->isEnabled())
        showStep(m_recording->lastStep());
}

bool TMainForm::revealNextStep()
{
    const int k = m_shownStep + 1;
    if (mmCheckYourself->isChecked() && k > m_revealed) {
        const RecordedStep &step = m_recording->step(k);
        if (TCheckForm::asksAbout(step, m_checkKinds)) {
            // The show waits for the answer.
            const bool showing = m_showTimer->isActive();
            m_showTimer->stop();
            TCheckForm form(step, m_recording->cityCount(), m_solveFormat, m_score, m_checkKinds, this);
            const int result = askBesideTheLog(form);
            if (result != QDialog::Accepted) {
                mmShow->setChecked(false);
                return false;
            }
            if (showing && mmShow->isChecked())
                m_showTimer->start();
        }
        m_revealed = k;
    }
    showStep(k);
    return true;
}

int TMainForm::askBesideTheLog(TCheckForm &form)
{
    // The question stands beside the log, over the picture, so that the
    // previous table can be clicked in the log itself. Until it is
    // answered no command of the window runs: none may show the step, nor
    // replace the solve it asks about.
    // On a small screen it moves left or up as far as it must to show
    // whole.
    form.adjustSize();
    const QRect room = screen()->availableGeometry();
    QPoint beside = Graph->mapToGlobal(QPoint(0, 0));
    beside.setX(std::max(room.left(), std::min(beside.x(), room.right() + 1 - form.width())));
    beside.setY(std::max(room.top(), std::min(beside.y(), room.bottom() + 1 - form.height())));
    form.move(beside);
    std::vector<QAction *> paused;
    for (QAction *command : findChildren<QAction *>()) {
        if (command->isEnabled()) {
            command->setEnabled(false);
            paused.push_back(command);
        }
    }
    m_question = &form;
    const int result = m_dialogs.runAlongside(form);
    m_question = nullptr;
    for (QAction *command : paused)
        command->setEnabled(true);
    return result;
}

std::optional<std::pair<int, int>> TMainForm::logCellAt(QPoint point) const
{
    // The previous table is the last one the log shows: its heading
    // " Шаг № k", then a line a row, its cells right-aligned in slots.
    const int n = m_recording ? m_recording->cityCount() : 0;
    const QTextCursor at = Results->cursorForPosition(point);
    const QTextBlock clicked = at.block();
    QTextBlock heading = Results->document()->lastBlock();
    const QString headingPrefix
        = QString::fromUtf8(StepHeadingPrefix.data(), qsizetype(StepHeadingPrefix.size()));
    while (heading.isValid() && !heading.text().startsWith(headingPrefix))
        heading = heading.previous();
    if (!heading.isValid() || n == 0)
        return std::nullopt;
    // The detailed log numbers its tables: a line of column numbers under
    // the heading, and each row's number before its cells.
    const bool numbered = m_recording->explained();
    const int row = clicked.blockNumber() - heading.blockNumber() - (numbered ? 1 : 0);
    if (row < 1 || row > n)
        return std::nullopt;
    // The slot of column j runs from the end of cell j - 1 to the end of
    // cell j.
    const QString text = clicked.text();
    const int x = at.positionInBlock();
    int col = 0;
    int first = 0;
    if (numbered) {
        while (first < text.size() && text[first] == QLatin1Char(' '))
            ++first;
        while (first < text.size() && text[first] != QLatin1Char(' '))
            ++first;
        if (x < first)
            return std::nullopt;
    }
    for (int i = first; i < text.size() && col < n;) {
        while (i < text.size() && text[i] == QLatin1Char(' '))
            ++i;
        if (i == text.size())
            break;
        while (i < text.size() && text[i] != QLatin1Char(' '))
            ++i;
        ++col;
        if (x < i)
            return std::pair{row, col};
    }
    return std::nullopt;
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (m_question && watched == Results->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() == Qt::LeftButton) {
            if (const auto cell = logCellAt(press->position().toPoint()))
                m_question->pickCell(cell->first, cell->second);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::mmCheckYourselfClick()
{
    mmCheckYourself->setChecked(!mmCheckYourself->isChecked());
    runCheckYourself(mmCheckYourself->isChecked());
}

void TMainForm::runCheckYourself(bool on)
{
    if (!replayable()) {
        mmCheckYourself->setChecked(false);
        return;
    }
    if (!on) {
        enableReplayCommands();
        showCheckScore();
        return;
    }
    // A new check starts from the task with a new score.
    m_score = {};
    lbScore->hide();
    m_revealed = 0;
    showStep(0);
}

void TMainForm::mmShowClick()
{
    mmShow->setChecked(!mmShow->isChecked());
    runShow(mmShow->isChecked());
}

void TMainForm::runShow(bool on)
{
    if (!replayable()) {
        mmShow->setChecked(false);
        return;
    }
    if (!on) {
        m_showTimer->stop();
        return;
    }
    // A show started at the end starts again from the beginning.
    if (m_shownStep == m_recording->lastStep())
        showStep(0);
    m_showTimer->start(std::max(0, int(m_state.settings.ReplayInterval)));
}

void TMainForm::showTimerTick()
{
    if (!replayable() || m_shownStep >= m_recording->lastStep()) {
        mmShow->setChecked(false);
        m_showTimer->stop();
        return;
    }
    (void) revealNextStep();
}

} // namespace vetrama
