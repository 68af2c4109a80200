// What the table's and the recipe book's readers share: rows kept in a vector of their own,
// viewed by the List that the table or book holds.
#pragma once

#include <vector>

#include "preparation/table.h"

namespace preparation {

// Adds `row` to `rows`, and `list` views them again (the vector may have moved).
template <typename T>
void AddRow(std::vector<T>& rows, List<T>& list, const T& row) {
  rows.push_back(row);
  list = rows;
}

}  // namespace preparation
