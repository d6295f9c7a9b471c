// A two-dimensional array indexed [row, column], row 0 at the top: the toolkit's pixel grids.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace VelkTools {

// Stores cells in one vector, row after row, and turns each [row, column] pair into an offset
// through Index. Both access forms end there; at first runs Check, while operator() leaves the
// range to its caller. The counts are set only by construction or assignment, so the vector's size
// stays rows times columns.
template <class T>
class Grid2D {
public:
    Grid2D() = default;
    // Throws std::invalid_argument for a negative count.
    Grid2D(int rows, int columns, const T& fill = T{}) : rowCount(rows), columnCount(columns) {
        if (rows < 0 || columns < 0) {
            throw std::invalid_argument("a grid cannot have " + std::to_string(rows) + " rows and " +
                                        std::to_string(columns) + " columns");
        }
        cells.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), fill);
    }

    int rows() const { return rowCount; }
    int columns() const { return columnCount; }
    // True as soon as either count is 0; a 0 x 5 grid still reports its 5 columns.
    bool empty() const { return cells.empty(); }

    // Unchecked, like a plain array; `at` checks.
    T& operator()(int row, int column) { return cells[Index(row, column)]; }
    const T& operator()(int row, int column) const { return cells[Index(row, column)]; }
    T& at(int row, int column) {
        Check(row, column);
        return (*this)(row, column);
    }
    const T& at(int row, int column) const {
        Check(row, column);
        return (*this)(row, column);
    }

    friend bool operator==(const Grid2D&, const Grid2D&) = default;

private:
    // With 3 columns, [1, 2] is offset 1 * 3 + 2 = 5. Widening before multiplying keeps large
    // grids from overflowing int.
    std::size_t Index(int row, int column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columnCount) + static_cast<std::size_t>(column);
    }
    void Check(int row, int column) const {
        // Columns need their own test: in a 3-column grid [0, 3] would otherwise silently reach
        // [1, 0].
        if (row < 0 || column < 0 || row >= rowCount || column >= columnCount) {
            throw std::out_of_range("grid index [" + std::to_string(row) + ", " + std::to_string(column) + "] outside " +
                                    std::to_string(rowCount) + " x " + std::to_string(columnCount));
        }
    }

    int rowCount = 0;
    int columnCount = 0;
    std::vector<T> cells;
};

}  // namespace VelkTools
