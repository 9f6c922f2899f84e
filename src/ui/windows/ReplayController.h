#pragma once

#include "ui/windows/CheckForm.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <optional>
#include <utility>

class QAction;
class QTextEdit;
class QTimer;
class QWidget;

namespace vetrama {

class Dialogs;
class SolveSession;
class TreePicture;
struct LogText;
struct Settings;

// The replay of the last solve: its commands step through the session's
// recording and show the log and the picture as they stood after a step;
// the last step is the whole solve, as the solve left it. The show goes on
// a step every Settings::ReplayInterval milliseconds until the last step.
// "Проверь себя", turned on, starts the replay again and asks about every
// step not yet shown before it shows it, beside the log, whose last table
// takes the click on a cell.
class ReplayController final : public QObject
{
    Q_OBJECT

public:
    struct Commands
    {
        QAction *firstStep = nullptr;
        QAction *previousStep = nullptr;
        QAction *nextStep = nullptr;
        QAction *lastStep = nullptr;
        QAction *show = nullptr;
        QAction *checkYourself = nullptr;
    };
    // The replay's commands, disabled, owned by window: made before the
    // panes, so that the window's menu and tool bar come first.
    [[nodiscard]] static Commands makeCommands(QWidget &window);

    // Runs commands (made by makeCommands). wholeLog is the log of the whole
    // solve; every command of window waits while a question is open.
    ReplayController(const Commands &commands, const SolveSession &session, const LogText &wholeLog,
                     const Settings &settings, Dialogs &dialogs, QTextEdit &logPane, TreePicture &picture,
                     QWidget &window);

    // A new solve has run: the panes show it whole, and a check in progress
    // starts again from its beginning with a new score.
    void solveShown();
    // The iterations were continued from the step firstDescentEnd while the
    // panes showed an earlier step when replaying: shows the whole search,
    // or, checking oneself, the continuation's first step to be asked about
    // (true then).
    bool continued(int firstDescentEnd, bool replaying);
    void stopShow();

    // The step the panes show; the last step once a solve has run.
    [[nodiscard]] int shownStep() const { return m_shownStep; }
    [[nodiscard]] bool showsLastStep() const;
    [[nodiscard]] const CheckScore &checkScore() const { return m_score; }
    // While a question is open; putQuestionAway closes it.
    [[nodiscard]] bool asking() const { return m_question != nullptr; }
    void putQuestionAway();

    void firstStep();
    void previousStep();
    void nextStep();
    void lastStep();
    // The menu's items, as a click that toggles them.
    void toggleShow();
    void toggleCheckYourself();

signals:
    // The panes show step k now.
    void stepShown(int k);
    // "Шаг k из n" while the panes show an earlier step, empty otherwise.
    void stepTextChanged(const QString &text);
    // The check's score when the replay ends or the check is turned off;
    // empty when a new check starts.
    void scoreTextChanged(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectCommands();
    void enableCommands();
    void showStep(int k);
    // The picture as it stood after step k.
    void drawStep(int k);
    void showTimerTick();
    void runShow(bool on);
    void runCheckYourself(bool on);
    // Shows the step after the shown one, once the student has answered
    // or skipped its questions; false when the question was closed.
    bool revealNextStep();
    int askBesideTheLog(TCheckForm &form);
    void showCheckScore();
    // The cell (row, column from 1) of the last table in the log under
    // point, a position in the log pane's viewport.
    [[nodiscard]] std::optional<std::pair<int, int>> logCellAt(QPoint point) const;

    const SolveSession &m_session;
    const LogText &m_wholeLog;
    const Settings &m_settings;
    Dialogs &m_dialogs;
    QTextEdit &m_logPane;
    TreePicture &m_picture;
    QWidget &m_window;
    Commands m_commands;
    QTimer *m_showTimer = nullptr;
    int m_shownStep = 0;
    // The steps up to this one have been shown since "Проверь себя" began.
    int m_revealed = 0;
    CheckScore m_score;
    // The questions the student chose, for the session.
    CheckKinds m_checkKinds;
    // The question asked before a step, while it is open.
    TCheckForm *m_question = nullptr;
};

} // namespace vetrama
