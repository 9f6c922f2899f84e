#pragma once

#include "Matrix.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vetrama {

// A forbidden move: the cell holds this value (or one within the tolerance
// of IsInfinite).
inline constexpr double InfinityCost = 1.7e38;
inline constexpr std::string_view InfinityText = "...";

// Tolerant equality with InfinityCost. The tolerance is relative, about
// 1.7e22 near InfinityCost, so a forbidden cell from which ordinary minima
// were subtracted still counts as forbidden.
[[nodiscard]] bool IsInfinite(double x);

// How a cell, the move from city row to city col, is written.
enum class CellSpelling {
    Text, // the logs, the messages and the windows: "(2;3)"
    Node, // a node of the tree picture, where room is short: "2,3"
};

[[nodiscard]] std::string CellName(int row, int col, CellSpelling spelling = CellSpelling::Text);

// The task as the user posed it. One instance is owned by the application;
// the editor, the task files and the solver work on it by reference.
struct ProblemState
{
    // Only rows and columns 1..CityCount belong to the task; the other cells
    // keep whatever was last written there and nothing computes with them.
    std::uint8_t CityCount = 0;
    // The solver's scratch matrix: reduced and struck in place by a solve.
    CostTable CostMatrix{};
    // The task as last accepted; a solve never touches it.
    CostTable SavedCostMatrix{};
};

} // namespace vetrama
