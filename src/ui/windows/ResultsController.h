#pragma once

#include "ui/app/Printing.h"

#include <QImage>

#include <memory>

class QTextEdit;
class QWidget;

namespace vetrama {

class Dialogs;
class SolveSession;
class TreePicture;
struct AppState;

// Saving and printing the results of the session's last solve: the log as
// RTF, the picture as BMP, both, and the printed pages. The log, "Сохранить
// все" and printing always take the whole solve; the picture alone is the
// one the panes show. Messages and dialogs go through dialogs over window.
class ResultsController
{
public:
    ResultsController(const SolveSession &session, const AppState &state, Dialogs &dialogs, QWidget &window,
                      const QTextEdit &logPane, const TreePicture &picture);
    ~ResultsController();

    void saveLog();
    // The picture as the panes show it, a replayed step's too.
    void saveShownPicture();
    // The log and the whole solve's picture; pictureIsWhole says whether
    // the panes show the whole solve, so that their picture can be saved.
    void saveAll(bool pictureIsWhole);
    void setUpPage();
    void print();

private:
    // The session's printer, made when first asked for; null when printing
    // is not available, which has been reported.
    [[nodiscard]] Printer *printer();
    [[nodiscard]] QImage wholePicture(bool pictureIsWhole) const;
    void savePicture(const QImage &picture);

    const SolveSession &m_session;
    const AppState &m_state;
    Dialogs &m_dialogs;
    QWidget &m_window;
    const QTextEdit &m_logPane;
    const TreePicture &m_picture;
    // The printer chosen in the set-up dialog, kept for the run.
    std::unique_ptr<Printer> m_printer;
};

} // namespace vetrama
