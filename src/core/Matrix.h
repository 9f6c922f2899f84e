#pragma once

#include <array>
#include <cstdint>

namespace vetrama {

inline constexpr int MaxCities = 10;

// The largest task the classic 205-byte task-file record holds. Tasks up to
// this size keep every output exactly as the program always wrote it (the
// record, the editor's and the tree picture's geometry); larger ones grow them.
inline constexpr int ClassicMaxCities = 5;

// A MaxCities x MaxCities table indexed from 1 as [row, column], stored
// row-major. Only the top-left CityCount x CityCount block belongs to a task.
template<typename T>
struct CityMatrix
{
    std::array<T, std::size_t{MaxCities} * MaxCities> cells{};

    [[nodiscard]] T &operator()(int row, int col) { return cells[index(row, col)]; }
    [[nodiscard]] const T &operator()(int row, int col) const { return cells[index(row, col)]; }

    void fill(const T &value) { cells.fill(value); }

    friend bool operator==(const CityMatrix &, const CityMatrix &) = default;

private:
    static constexpr std::size_t index(int row, int col)
    {
        return static_cast<std::size_t>(row - 1) * MaxCities + static_cast<std::size_t>(col - 1);
    }
};

using CostTable = CityMatrix<double>;
using EdgeTable = CityMatrix<bool>;

} // namespace vetrama
