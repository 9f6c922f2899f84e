#pragma once

#include <QJsonArray>
#include <QJsonValue>

namespace vetrama {

class SolveRecording;

// The JSON "arithmetic" of --explain: one object per step table up to
// lastStep, in log order, first descent and continuation alike:
// {"step", "rowConstants", "columnConstants" (one entry per row or column
// of the task, null for a struck one), "bound", "penalties" ([{"row",
// "col", "value"}], every zero; a value is a number or "inf"), "cell"
// ({"row", "col"}), "excludeBound", "includeBound", "decision" ("include"
// or "exclude")}. Rows and columns count from 1, as the log writes them.
// A table without a zero has null for "cell", the bounds and "decision".
[[nodiscard]] QJsonArray ArithmeticJson(const SolveRecording &recording, int lastStep);

// A number as the JSON writes bounds and penalties: "inf" for an infinite
// one (the forced-zero convention's), which JSON has no number for.
[[nodiscard]] QJsonValue JsonNumber(double value);

} // namespace vetrama
