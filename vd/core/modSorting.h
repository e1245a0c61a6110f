// In-place sorting of string arrays: a median-of-three quicksort that leaves
// short ranges alone, one insertion sort over the whole array, and a
// reversal for descending order.
//
// Order is ordinal on the 16-bit character codes: case-sensitive and
// independent of the locale ("Z" before "a", "ABC" before "ABCD"). Strings
// are exchanged as handles; no characters are copied while sorting.
#pragma once

#include <QString>

#include <span>

namespace vd::modSorting {

// A string array addressed by its own bounds, as the callers keep them:
// element `lowerBound` is the first of `values`.
struct StringArray {
    std::span<QString> values;
    int lowerBound = 0;

    int upperBound() const { return lowerBound + static_cast<int>(values.size()) - 1; }
    QString& operator[](int index) const { return values[static_cast<std::size_t>(index - lowerBound)]; }
};

// Sorts all of Items ascending, then reverses them when Order is 1.
void TriQuickSortString(StringArray Items, int Order);
// Quicksort step on First..Last; ranges with Last - First <= Split are left
// for the insertion sort.
void TriQuickSortString2(StringArray Items, int Split, int First, int Last);
// Stable insertion sort of First..Last.
void InsertionSortString(StringArray Items, int First, int Last);
// Reverses the whole array.
void ReverseStringArray(StringArray Items);
void SwapStrings(QString& First, QString& Second);

} // namespace vd::modSorting
