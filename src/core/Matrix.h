#pragma once

#include <array>
#include <cstdint>

namespace vetrama {

inline constexpr int MaxCities = 5;

// A 5 x 5 table indexed from 1 as [row, column], stored row-major:
// [1,1], [1,2], ..., [1,5], [2,1], ..., [5,5]. The task file keeps the
// cost matrix in exactly this order.
template<typename T>
struct Matrix5
{
    std::array<T, std::size_t{MaxCities} * MaxCities> cells{};

    [[nodiscard]] T &operator()(int row, int col) { return cells[index(row, col)]; }
    [[nodiscard]] const T &operator()(int row, int col) const { return cells[index(row, col)]; }

    void fill(const T &value) { cells.fill(value); }

    friend bool operator==(const Matrix5 &, const Matrix5 &) = default;

private:
    static constexpr std::size_t index(int row, int col)
    {
        return static_cast<std::size_t>(row - 1) * MaxCities + static_cast<std::size_t>(col - 1);
    }
};

using CostTable = Matrix5<double>;
using EdgeTable = Matrix5<bool>;

} // namespace vetrama
