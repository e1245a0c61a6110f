/*
 * Sorts in two passes over the same strings: the quicksort leaves ranges of up to five elements
 * unordered, with everything before such a range no greater and everything after it no smaller,
 * and one insertion sort then finishes them with short moves. Descending order is the ascending
 * result reversed. A StringArray passed by value is still a view, so all these functions change
 * the caller's strings. Indexes are the array's own bounds, not offsets from zero.
 */
#include "vd/core/modSorting.h"

namespace vd::modSorting {

namespace {

// Ordinal comparison of UTF-16 code units, a prefix before the longer text.
bool isGreater(const QString& left, const QString& right) { return QStringView(left).compare(right, Qt::CaseSensitive) > 0; }
bool isLess(const QString& left, const QString& right) { return isGreater(right, left); }

// (First + Last) / 2 rounded to the nearest whole number, a half to the even one.
int middleIndex(int first, int last)
{
    // Widened before adding, since the sum of two large int bounds could overflow.
    const long long sum = static_cast<long long>(first) + last;
    const long long lower = sum >= 0 ? sum / 2 : -((-sum + 1) / 2); // floor
    if (sum % 2 == 0)
        return static_cast<int>(lower);
    // Bounds 1 and 4 give 2.5, lower 2 is even and stays 2; bounds 3 and 4 give 3.5, lower 3 is
    // odd and becomes 4.
    return static_cast<int>(lower % 2 == 0 ? lower : lower + 1);
}

} // namespace

void TriQuickSortString(StringArray Items, int Order)
{
    // An empty array has its upper bound one below its lower, so no later step touches an element.
    const int first = Items.lowerBound;
    const int last = Items.upperBound();
    TriQuickSortString2(Items, 4, first, last);
    InsertionSortString(Items, first, last);
    if (Order == 1)
        ReverseStringArray(Items);
}

void TriQuickSortString2(StringArray Items, int Split, int First, int Last)
{
    if (Last - First <= Split)
        return;
    const int middle = middleIndex(First, Last);
    // Median of three: afterwards Items[First] <= Items[middle] <= Items[Last],
    // which bounds both scans below.
    if (isGreater(Items[First], Items[middle]))
        SwapStrings(Items[First], Items[middle]);
    if (isGreater(Items[First], Items[Last]))
        SwapStrings(Items[First], Items[Last]);
    if (isGreater(Items[middle], Items[Last]))
        SwapStrings(Items[middle], Items[Last]);

    // The pivot is parked at Last - 1, where it stops the upward scan; Items[First], no greater
    // than it, stops the downward one. Both scans also halt on strings equal to the pivot.
    int j = Last - 1;
    SwapStrings(Items[middle], Items[j]);
    const QString pivot = Items[j]; // shares the text, copies no characters
    int i = First;
    for (;;) {
        do
            ++i;
        while (isLess(Items[i], pivot));
        do
            --j;
        while (isGreater(Items[j], pivot));
        if (j < i)
            break;
        SwapStrings(Items[i], Items[j]);
    }
    // Items[i] is not less than the pivot, so it may move to the right part while the pivot takes
    // its final place, which neither recursive call includes.
    SwapStrings(Items[i], Items[Last - 1]);

    TriQuickSortString2(Items, Split, First, j);
    TriQuickSortString2(Items, Split, i + 1, Last);
}

void InsertionSortString(StringArray Items, int First, int Last)
{
    for (int k = First + 1; k <= Last; ++k) {
        // Swapping with an empty string lifts the element out and leaves a hole that moves left as
        // greater neighbours shift right.
        QString inserted;
        inserted.swap(Items[k]);
        int place = k;
        for (; place > First && isGreater(Items[place - 1], inserted); --place)
            Items[place].swap(Items[place - 1]);
        Items[place].swap(inserted);
    }
}

void ReverseStringArray(StringArray Items)
{
    for (int i = Items.lowerBound, j = Items.upperBound(); i < j; ++i, --j)
        SwapStrings(Items[i], Items[j]);
}

void SwapStrings(QString& First, QString& Second) { First.swap(Second); }

} // namespace vd::modSorting
