#include "ui/windows/ReplayController.h"

#include "render/Images.h"
#include "ui/app/Actions.h"
#include "ui/app/AppState.h"
#include "ui/app/Dialogs.h"
#include "ui/widgets/LogPane.h"
#include "ui/widgets/TreePicture.h"
#include "ui/windows/SolveSession.h"

#include "core/SolutionLog.h"
#include "core/Texts.h"
#include "core/TreeRecording.h"

#include <QAction>
#include <QMouseEvent>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace vetrama {

ReplayController::ReplayController(const Commands &commands, const SolveSession &session,
                                   const LogText &wholeLog, const Settings &settings, Dialogs &dialogs,
                                   QTextEdit &logPane, TreePicture &picture, QWidget &window)
    : QObject(&window)
    , m_session(session)
    , m_wholeLog(wholeLog)
    , m_settings(settings)
    , m_dialogs(dialogs)
    , m_logPane(logPane)
    , m_picture(picture)
    , m_window(window)
    , m_commands(commands)
{
    connectCommands();
    // "Проверь себя" takes the clicked cell of the log's last table.
    m_logPane.viewport()->installEventFilter(this);
}

ReplayController::Commands ReplayController::makeCommands(QWidget &window)
{
    auto command = [&window](const char *name, const QString &caption, const QString &hint, ImageIndex image,
                             const QKeySequence &key) {
        QAction *action = MakeAction(&window, name, caption, hint, ImageListIcon(image),
                                     key.isEmpty() ? QList<QKeySequence>{} : QList<QKeySequence>{key});
        action->setEnabled(false);
        return action;
    };
    Commands c;
    c.firstStep = command("mmFirstStep", tr("В &начало"), tr("В начало|Показать решение с самого начала"),
                          ImageIndex::FirstStep, QKeySequence(Qt::ALT | Qt::Key_Home));
    c.previousStep
        = command("mmPreviousStep", tr("Пр&едыдущий шаг"), tr("Предыдущий шаг|Вернуться на шаг назад"),
                  ImageIndex::PreviousStep, QKeySequence(Qt::ALT | Qt::Key_Left));
    c.nextStep
        = command("mmNextStep", tr("С&ледующий шаг"), tr("Следующий шаг|Показать следующий шаг решения"),
                  ImageIndex::NextStep, QKeySequence(Qt::ALT | Qt::Key_Right));
    c.lastStep = command("mmLastStep", tr("В &конец"), tr("В конец|Показать решение целиком"),
                         ImageIndex::LastStep, QKeySequence(Qt::ALT | Qt::Key_End));
    c.show = command("mmShow", tr("П&оказ"), tr("Показ|Показывать решение шаг за шагом"),
                     ImageIndex::ReplayShow, QKeySequence(Qt::Key_F5));
    c.show->setCheckable(true);
    c.checkYourself = command("mmCheckYourself", tr("Проверь &себя"),
                              tr("Проверь себя|Отвечать, что сделает шаг, прежде чем он будет показан"),
                              ImageIndex::CheckYourself, {});
    c.checkYourself->setCheckable(true);
    // Its picture is a ticked box, on or off; in the menu the style's own
    // check box shows whether it is on, and the tool bar's pressed button.
    c.checkYourself->setIconVisibleInMenu(false);
    return c;
}

void ReplayController::connectCommands()
{
    const Commands &c = m_commands;
    connect(c.checkYourself, &QAction::triggered, this, &ReplayController::runCheckYourself);

    connect(c.firstStep, &QAction::triggered, this, &ReplayController::firstStep);
    connect(c.previousStep, &QAction::triggered, this, &ReplayController::previousStep);
    connect(c.nextStep, &QAction::triggered, this, &ReplayController::nextStep);
    connect(c.lastStep, &QAction::triggered, this, &ReplayController::lastStep);
    connect(c.show, &QAction::triggered, this, &ReplayController::runShow);

    m_showTimer = new QTimer(this);
    m_showTimer->setObjectName(QStringLiteral("ShowTimer"));
    connect(m_showTimer, &QTimer::timeout, this, &ReplayController::showTimerTick);
}

bool ReplayController::showsLastStep() const
{
    const auto &recording = m_session.recording();
    return !recording || m_shownStep == recording->lastStep();
}

void ReplayController::solveShown()
{
    m_shownStep = m_session.recording()->lastStep();
    ShowLog(m_logPane, m_wholeLog);
    m_score = {};
    emit scoreTextChanged({});
    m_revealed = m_shownStep;
    enableCommands();
    // Checking oneself, the student starts a new task from its beginning.
    if (m_commands.checkYourself->isChecked())
        runCheckYourself(true);
}

bool ReplayController::continued(int firstDescentEnd, bool replaying)
{
    m_shownStep = m_session.recording()->lastStep();
    if (replaying)
        drawStep(m_shownStep);
    emit stepTextChanged({});
    ShowLog(m_logPane, m_wholeLog);
    enableCommands();
    // Checking oneself, the continuation's steps are asked about in turn.
    const auto &search = m_session.search();
    if (m_commands.checkYourself->isChecked() && search && !search->error && m_revealed >= firstDescentEnd) {
        m_revealed = firstDescentEnd;
        showStep(firstDescentEnd);
        return true;
    }
    return false;
}

void ReplayController::stopShow()
{
    m_commands.show->setChecked(false);
    m_showTimer->stop();
}

void ReplayController::enableCommands()
{
    const bool on = m_session.replayable();
    const int last = on ? m_session.recording()->lastStep() : 0;
    const Commands &c = m_commands;
    c.firstStep->setEnabled(on && m_shownStep > 0);
    c.previousStep->setEnabled(on && m_shownStep > 0);
    c.nextStep->setEnabled(on && m_shownStep < last);
    // Checking oneself, the end would show steps not yet answered.
    const bool checking = c.checkYourself->isChecked();
    c.lastStep->setEnabled(on && m_shownStep < last && (!checking || m_revealed >= last));
    c.show->setEnabled(on);
    c.checkYourself->setEnabled(on);
    if (!on || m_shownStep == last)
        stopShow();
    if (on && m_shownStep < last)
        emit stepTextChanged(tr("Шаг %1 из %2").arg(m_shownStep).arg(last));
    else
        emit stepTextChanged({});
}

void ReplayController::showStep(int k)
{
    if (!m_session.replayable())
        return;
    const SolveRecording &recording = *m_session.recording();
    k = std::clamp(k, 0, recording.lastStep());
    m_shownStep = k;
    // The last step is the whole solve: the log exactly as the solve and
    // the continuation wrote it.
    const bool whole = k == recording.lastStep();
    ShowLog(m_logPane, whole ? m_wholeLog : recording.logAt(k));
    drawStep(k);

    // The step's own lines into view, its first line at least; the end of
    // the log first, so the step's first line comes as high as it can.
    const int first = k > 0 ? static_cast<int>(recording.step(k - 1).lines) : 0;
    QTextDocument *document = m_logPane.document();
    QTextCursor end(document);
    end.movePosition(QTextCursor::End);
    m_logPane.setTextCursor(end);
    m_logPane.ensureCursorVisible();
    m_logPane.setTextCursor(
        QTextCursor(document->findBlockByNumber(std::min(first, document->blockCount() - 1))));
    m_logPane.ensureCursorVisible();

    emit stepShown(k);
    enableCommands();
    // Checking oneself, the end of the replay gives the score.
    if (whole && m_commands.checkYourself->isChecked())
        showCheckScore();
}

void ReplayController::showCheckScore()
{
    if (m_score.asked == 0)
        return;
    emit scoreTextChanged(tr("Проверь себя: %1").arg(CheckScoreText(m_score)));
}

void ReplayController::drawStep(int k)
{
    m_picture.draw([this, k](TreeSurface &surface) {
        surface.setPen(Black, m_session.penWidth());
        PlayBack(surface, m_session.recording()->opsAt(k));
    });
    m_picture.noteNodes(m_session.recording()->drawnAt(k), m_session.format());
}

void ReplayController::firstStep()
{
    showStep(0);
}

void ReplayController::previousStep()
{
    if (m_shownStep > 0)
        showStep(m_shownStep - 1);
}

void ReplayController::nextStep()
{
    if (m_session.replayable() && m_shownStep < m_session.recording()->lastStep())
        (void) revealNextStep();
}

void ReplayController::lastStep()
{
    if (m_session.replayable() && m_commands.lastStep->isEnabled())
        showStep(m_session.recording()->lastStep());
}

bool ReplayController::revealNextStep()
{
    const int k = m_shownStep + 1;
    if (m_commands.checkYourself->isChecked() && k > m_revealed) {
        const SolveRecording &recording = *m_session.recording();
        const RecordedStep &step = recording.step(k);
        if (TCheckForm::asksAbout(step, m_checkKinds)) {
            // The show waits for the answer.
            const bool showing = m_showTimer->isActive();
            m_showTimer->stop();
            TCheckForm form(step, recording.cityCount(), m_session.format(), m_score, m_checkKinds,
                            &m_window);
            const int result = askBesideTheLog(form);
            if (result != QDialog::Accepted) {
                m_commands.show->setChecked(false);
                return false;
            }
            if (showing && m_commands.show->isChecked())
                m_showTimer->start();
        }
        m_revealed = k;
    }
    showStep(k);
    return true;
}

int ReplayController::askBesideTheLog(TCheckForm &form)
{
    // The question stands beside the log, over the picture, so that the
    // previous table can be clicked in the log itself. Until it is
    // answered no command of the window runs: none may show the step, nor
    // replace the solve it asks about.
    // On a small screen it moves left or up as far as it must to show
    // whole.
    form.adjustSize();
    const QRect room = m_window.screen()->availableGeometry();
    QPoint beside = m_picture.mapToGlobal(QPoint(0, 0));
    beside.setX(std::max(room.left(), std::min(beside.x(), room.right() + 1 - form.width())));
    beside.setY(std::max(room.top(), std::min(beside.y(), room.bottom() + 1 - form.height())));
    form.move(beside);
    std::vector<QAction *> paused;
    for (QAction *command : m_window.findChildren<QAction *>()) {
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

void ReplayController::putQuestionAway()
{
    if (m_question)
        m_question->reject();
}

std::optional<std::pair<int, int>> ReplayController::logCellAt(QPoint point) const
{
    // The previous table is the last one the log shows: its heading
    // " Шаг № k", then a line a row, its cells right-aligned in slots.
    const auto &recording = m_session.recording();
    const int n = recording ? recording->cityCount() : 0;
    const QTextCursor at = m_logPane.cursorForPosition(point);
    const QTextBlock clicked = at.block();
    QTextBlock heading = m_logPane.document()->lastBlock();
    const QString headingPrefix = QString::fromStdString(Text(TextId::StepHeading));
    while (heading.isValid() && !heading.text().startsWith(headingPrefix))
        heading = heading.previous();
    if (!heading.isValid() || n == 0)
        return std::nullopt;
    // The detailed log numbers its tables: a line of column numbers under
    // the heading, and each row's number before its cells.
    const bool numbered = recording->explained();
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

bool ReplayController::eventFilter(QObject *watched, QEvent *event)
{
    if (m_question && watched == m_logPane.viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() == Qt::LeftButton) {
            if (const auto cell = logCellAt(press->position().toPoint()))
                m_question->pickCell(cell->first, cell->second);
        }
    }
    return QObject::eventFilter(watched, event);
}

void ReplayController::toggleCheckYourself()
{
    m_commands.checkYourself->setChecked(!m_commands.checkYourself->isChecked());
    runCheckYourself(m_commands.checkYourself->isChecked());
}

void ReplayController::runCheckYourself(bool on)
{
    if (!m_session.replayable()) {
        m_commands.checkYourself->setChecked(false);
        return;
    }
    if (!on) {
        enableCommands();
        showCheckScore();
        return;
    }
    // A new check starts from the task with a new score.
    m_score = {};
    emit scoreTextChanged({});
    m_revealed = 0;
    showStep(0);
}

void ReplayController::toggleShow()
{
    m_commands.show->setChecked(!m_commands.show->isChecked());
    runShow(m_commands.show->isChecked());
}

void ReplayController::runShow(bool on)
{
    if (!m_session.replayable()) {
        m_commands.show->setChecked(false);
        return;
    }
    if (!on) {
        m_showTimer->stop();
        return;
    }
    // A show started at the end starts again from the beginning.
    if (m_shownStep == m_session.recording()->lastStep())
        showStep(0);
    m_showTimer->start(std::max(0, int(m_settings.ReplayInterval)));
}

void ReplayController::showTimerTick()
{
    if (!m_session.replayable() || m_shownStep >= m_session.recording()->lastStep()) {
        stopShow();
        return;
    }
    (void) revealNextStep();
}

} // namespace vetrama
