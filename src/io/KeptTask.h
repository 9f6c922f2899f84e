#pragma once

#include "io/IniFile.h"

#include "core/Matrix.h"

#include <array>
#include <optional>
#include <string>

namespace vetrama {

// The variant box's range in the task editor.
inline constexpr int MaxEditorVariant = 999;

// The task editor's task, kept from one run to the next: what the editor
// would show if it were opened again. The cells hold texts, not numbers,
// so that whatever the user typed comes back as typed: a fraction with its
// separator, "..." for a forbidden move, a text that is not a number yet,
// and the cells the count box hides.
using KeptCells = std::array<std::array<std::string, MaxCities>, MaxCities>;

// What a fresh editor shows: 0 in every cell off the diagonal.
[[nodiscard]] KeptCells FreshKeptCells();

struct KeptTask
{
    // The variant box, 1 to MaxEditorVariant.
    int variant = 1;
    // The count box, 3 to MaxCities.
    int cityCount = ClassicMaxCities;
    // How many cities the accepted task has: the editor refills that block
    // of the grid from the accepted task whenever it is shown, so the block
    // holds the accepted task's texts and is accepted again at start.
    int acceptedCityCount = ClassicMaxCities;
    // cells[r - 1][c - 1]: the cost of going from city r to city c; the
    // diagonal is always "..." in the editor and is empty here.
    KeptCells cells = FreshKeptCells();

    friend bool operator==(const KeptTask &, const KeptTask &) = default;
};

// Section "Task": "Variant", "Cities", "Accepted Cities" and a key for each
// cell off the diagonal, "R<row>C<column>" ("R2C1": from city 2 to city 1).
// None of its keys in the text: no kept task. A count or variant out of its
// range reads as a fresh editor's (an accepted count as the count box's),
// a missing cell as "0". A cell's text is one line without blanks at either
// end, as any value is; the editor reads numbers without them anyway.
[[nodiscard]] std::optional<KeptTask> ReadKeptTask(const IniKeys &ini);

// Writes every key of the section. A text without a kept task gets none
// while the task is a fresh editor's, so a user who never touches the
// editor gets no section; a task the text already holds is not written
// again. Every other line stays as it was.
void WriteKeptTask(IniText &ini, const KeptTask &task);

} // namespace vetrama
