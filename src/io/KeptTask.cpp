/*
 * Saves and restores the task editor's contents in section "Task". Each cell off the diagonal is a
 * key "R<row>C<column>" with 1-based numbers, and three more keys hold the variant and the two
 * counts. ReadKeptTask first checks whether any key of the section exists before it builds a task.
 * WriteKeptTask uses ReadKeptTask on the current text to skip writing a task that is already held.
 */
#include "io/KeptTask.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace vetrama {

namespace {

constexpr const char *TaskSection = "Task";
constexpr int MinEditorCities = 3;

std::string cellKey(int row, int col)
{
    return "R" + std::to_string(row) + "C" + std::to_string(col);
}

int inRange(std::int32_t value, int low, int high, int otherwise)
{
    return value >= low && value <= high ? value : otherwise;
}

} // namespace

KeptCells FreshKeptCells()
{
    KeptCells cells;
    // The diagonal stays empty, as KeptTask expects.
    for (int r = 0; r < MaxCities; ++r)
        for (int c = 0; c < MaxCities; ++c)
            if (r != c)
                cells[r][c] = "0";
    return cells;
}

std::optional<KeptTask> ReadKeptTask(const IniKeys &ini)
{
    bool present = false;
    KeptTask task;
    // All MaxCities rows are read whatever the counts say, so cells that the count box hides come
    // back as well.
    for (int r = 1; r <= MaxCities; ++r) {
        for (int c = 1; c <= MaxCities; ++c) {
            if (r == c)
                continue;
            std::optional<std::string> text = ini.value(TaskSection, cellKey(r, c));
            // A single present cell is enough to make a kept task.
            present = present || text.has_value();
            task.cells[r - 1][c - 1] = text.value_or("0");
        }
    }
    // A section holding only a count or the variant also counts as a kept task.
    for (const char *key : {"Variant", "Cities", "Accepted Cities"})
        present = present || ini.value(TaskSection, key).has_value();
    if (!present)
        return std::nullopt;
    task.variant = inRange(ini.readInteger(TaskSection, "Variant", 1), 1, MaxEditorVariant, 1);
    task.cityCount = inRange(ini.readInteger(TaskSection, "Cities", ClassicMaxCities), MinEditorCities,
                             MaxCities, ClassicMaxCities);
    // The accepted count falls back to the cityCount just read, not to a constant. An "Accepted
    // Cities" of 2 reads as whatever cityCount became.
    task.acceptedCityCount = inRange(ini.readInteger(TaskSection, "Accepted Cities", task.cityCount),
                                     MinEditorCities, MaxCities, task.cityCount);
    return task;
}

void WriteKeptTask(IniText &ini, const KeptTask &task)
{
    const std::optional<KeptTask> held = ReadKeptTask(IniKeys(ini.text()));
    // With no task in the text, a fresh editor's task writes nothing. A task equal to the one held
    // writes nothing either.
    if (held ? *held == task : task == KeptTask{})
        return;
    ini.setValue(TaskSection, "Variant", std::to_string(task.variant));
    ini.setValue(TaskSection, "Cities", std::to_string(task.cityCount));
    ini.setValue(TaskSection, "Accepted Cities", std::to_string(task.acceptedCityCount));
    // The first five rows and columns always, as a program of five cities
    // wrote them; the rows and columns past them only as far as a count
    // reaches, so a section of small tasks stays as it was.
    const int side = std::max({ClassicMaxCities, task.cityCount, task.acceptedCityCount});
    for (int r = 1; r <= side; ++r)
        for (int c = 1; c <= side; ++c)
            if (r != c)
                ini.setValue(TaskSection, cellKey(r, c), task.cells[r - 1][c - 1]);
}

} // namespace vetrama
