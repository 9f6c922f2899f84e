#pragma once

#include "core/NumberText.h"
#include "core/Search.h"
#include "core/SolveRecording.h"
#include "core/Solver.h"

#include <QString>

#include <optional>
#include <string>

namespace vetrama {

struct LogText;

// What a solve is asked to do, as the task editor and the settings say when
// it starts.
struct SolveRequest
{
    std::string variantText;
    NumberFormat format;
    bool explain = false;
    BranchRules rules;
    // The picture's pen width when the solve began: the blanking that the
    // recording starts with draws its frame with it.
    int penWidth = 1;
};

// The main window's last solve and its continuation: what the replay, the
// search-tree window, the saved files and the printed pages are made from.
// It knows no widget: the window hands it the picture's reporter and the
// observer that shows the window.
class SolveSession
{
public:
    // Solves the task in problem, writing the log into log (cleared first)
    // and the picture into picture, and keeps the solve step by step. The
    // labels must outlive the session: the continuation names the cities
    // with them.
    void solve(ProblemState &problem, SolverState &solver, LogText &log, const CityLabels &labels,
               const SolveRequest &request, TreeView &picture, SolveObserver *observer);
    // Continues the iterations of the last solve: the recording grows by the
    // continuation's steps and log becomes the recording's whole log.
    const SearchOutcome &continueSearch(LogText &log);

    // A solve has run, whatever its end.
    [[nodiscard]] bool solved() const { return m_solved; }
    // A solve has run and was not ended by overflow: it has a search tree.
    [[nodiscard]] bool hasTree() const { return m_solved && !m_outcome.error; }
    // After a solve that did not prove its tour optimal (or found none),
    // until the iterations have been continued.
    [[nodiscard]] bool continuable() const;
    // The recording has steps to go through and nothing failed.
    [[nodiscard]] bool replayable() const;

    [[nodiscard]] const SolveOutcome &outcome() const { return m_outcome; }
    // The continuation, once it has been asked for.
    [[nodiscard]] const std::optional<SearchOutcome> &search() const { return m_search; }
    // The last solve kept step by step, continuation included.
    [[nodiscard]] const std::optional<SolveRecording> &recording() const { return m_recording; }
    [[nodiscard]] const NumberFormat &format() const { return m_format; }
    [[nodiscard]] int penWidth() const { return m_penWidth; }

    // The search as the tree window shows it: until the iterations are
    // continued, the first descent's with the branches it rejected open.
    [[nodiscard]] SearchOutcome shownSearch() const;
    // The search as it stood after step k: the tree as it stood then.
    [[nodiscard]] SearchOutcome searchAt(int k) const;
    // The name offered for the saved files and printed at the pages' head.
    [[nodiscard]] QString resultsName() const;

private:
    // The last solve: its variant names the saved files, and the printed
    // tree draws the records it wrote, so the page matches the picture
    // whatever the editor shows now.
    SolveOutcome m_outcome;
    bool m_solved = false;
    // The task as solved: the editor may accept another one (to save it)
    // without solving it, and the continuation must go on with this one.
    ProblemState m_solvedTask;
    const CityLabels *m_labels = nullptr;
    std::optional<SearchOutcome> m_search;
    std::optional<SolveRecording> m_recording;
    NumberFormat m_format;
    int m_penWidth = 1;
};

} // namespace vetrama
