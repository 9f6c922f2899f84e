/*
 * Turns the step tables kept in a SolveRecording into the JSON array that ArithmeticJson returns.
 * It walks recorded steps 1 to lastStep, skips any step without arithmetic, and hands each
 * BranchStep to stepJson. The per-row and per-column constants become arrays through constants.
 * Every bound and penalty passes through JsonNumber, so an infinite value comes out as the string
 * "inf".
 */
#include "cli/ArithmeticJson.h"

#include "core/Branching.h"
#include "core/Problem.h"
#include "core/SolveRecording.h"

#include <QJsonObject>

#include <cmath>

namespace vetrama {

namespace {

// values is indexed from 1 and slot 0 is never read; only entries 1..n are written, and an empty
// entry becomes null.
QJsonArray constants(const std::array<std::optional<double>, MaxCities + 1> &values, int n)
{
    QJsonArray array;
    for (int k = 1; k <= n; ++k) {
        const auto &value = values[static_cast<std::size_t>(k)];
        array.append(value ? JsonNumber(*value) : QJsonValue(QJsonValue::Null));
    }
    return array;
}

QJsonObject stepJson(int stepNo, const BranchStep &step)
{
    const int n = step.reached.matrix.CityCount;
    QJsonArray penalties;
    for (const ZeroEstimate &zero : step.zeros)
        penalties.append(
            QJsonObject{{"row", zero.row}, {"col", zero.col}, {"value", JsonNumber(zero.penalty)}});
    // A Row of 0 marks a table with no chosen cell, and that is why its cell, bounds and decision
    // are null.
    const bool branched = step.cell.Row != 0;
    const QJsonValue none(QJsonValue::Null);
    return QJsonObject{
        {"step", stepNo},
        {"rowConstants", constants(step.reached.constants.rows, n)},
        {"columnConstants", constants(step.reached.constants.cols, n)},
        {"bound", JsonNumber(step.bound)},
        {"penalties", penalties},
        {"cell", branched ? QJsonValue(QJsonObject{{"row", step.cell.Row}, {"col", step.cell.Col}}) : none},
        {"excludeBound", branched ? JsonNumber(step.excludeBound) : none},
        {"includeBound", branched ? JsonNumber(step.includeBound) : none},
        {"decision",
         branched ? QJsonValue(step.include ? QStringLiteral("include") : QStringLiteral("exclude")) : none},
    };
}

} // namespace

QJsonValue JsonNumber(double value)
{
    // Both the program's own infinity test and std::isinf are checked, so either kind of infinite
    // value is written as "inf".
    if (IsInfinite(value) || std::isinf(value))
        return QStringLiteral("inf");
    return value;
}

QJsonArray ArithmeticJson(const SolveRecording &recording, int lastStep)
{
    QJsonArray steps;
    // The loop also stops at the recording's own last step, so a lastStep past it just ends there.
    for (int k = 1; k <= lastStep && k <= recording.lastStep(); ++k) {
        const RecordedStep &step = recording.step(k);
        if (step.arithmetic)
            steps.append(stepJson(step.number, *step.arithmetic));
    }
    return steps;
}

} // namespace vetrama
