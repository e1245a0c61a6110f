/*
 * Checks the in-place string sort and its helpers against hand-written results and against an
 * independent ordering. One helper wraps a list's own buffer in a StringArray, sorts it and
 * returns the changed list; the other builds the expected list with the standard library. The
 * randomized test feeds both the same values and compares the results. The last test calls the
 * sort's helpers directly, each step working on what the one before left.
 */
#include "vd/core/modSorting.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>

using namespace vd::modSorting;
using namespace Qt::StringLiterals;

namespace {

// Takes the list by value: the non-const data() detaches the copy, so the sort writes to this
// list's buffer and the caller's input stays unchanged for a later comparison.
QStringList sorted(QStringList values, int order, int lowerBound = 0)
{
    TriQuickSortString(StringArray{std::span<QString>(values.data(), static_cast<std::size_t>(values.size())), lowerBound},
                       order);
    return values;
}

// The order the sort must give: ordinal on the UTF-16 code units.
QStringList ordinalOrder(QStringList values, bool descending)
{
    std::stable_sort(values.begin(), values.end(), [](const QString& a, const QString& b) {
        return std::lexicographical_compare(a.utf16(), a.utf16() + a.size(), b.utf16(), b.utf16() + b.size());
    });
    // Strings that compare equal here are identical, so reversing their order among themselves
    // cannot show in the result.
    if (descending)
        std::reverse(values.begin(), values.end());
    return values;
}

} // namespace

TEST(modSorting, TriQuickSortString_sorts_ordinally_and_reverses_for_order_1)
{
    struct Case { QStringList input; int order; QStringList expected; };
    const Case cases[] = {
        {{u"only"_s}, 0, {u"only"_s}},
        {{}, 0, {}},
        // Capital letters before small ones, a prefix before the longer text.
        {{u"Zebra"_s, u"apple"_s, u"Mango"_s}, 0, {u"Mango"_s, u"Zebra"_s, u"apple"_s}},
        {{u"Zebra"_s, u"apple"_s, u"Mango"_s}, 1, {u"apple"_s, u"Zebra"_s, u"Mango"_s}},
        {{u"ABCD"_s, u"ABC"_s, u""_s, u"AB"_s, u"abc"_s}, 0, {u""_s, u"AB"_s, u"ABC"_s, u"ABCD"_s, u"abc"_s}},
        // Any order other than 1 is ascending.
        {{u"b"_s, u"a"_s}, 2, {u"a"_s, u"b"_s}},
        {{u"b"_s, u"a"_s}, -1, {u"a"_s, u"b"_s}},
        // Code units, not the locale: "é" (U+00E9) after "z".
        {{u"é"_s, u"z"_s, u"e"_s}, 0, {u"e"_s, u"z"_s, u"é"_s}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sorted(c.input, c.order), c.expected) << c.input.join(u',').toStdString();
}

TEST(modSorting, TriQuickSortString_sorts_arrays_over_their_own_bounds)
{
    // Sizes around the quicksort's cut-off of five elements, lower bounds of
    // 0, 1 and below zero, distinct and heavily repeated strings.
    QRandomGenerator random(20030106);
    for (int size : {2, 5, 6, 7, 12, 100, 1000}) {
        for (int lowerBound : {0, 1, -7}) {
            for (int alphabet : {2, 26}) {
                QStringList values;
                for (int i = 0; i < size; ++i) {
                    QString text;
                    // One to three letters, as the upper bound is exclusive. An alphabet of 2
                    // gives 14 texts, 28 with their small-letter forms, so 1000 strings must
                    // repeat.
                    for (int length = random.bounded(1, 4); length > 0; --length)
                        text += QChar(u'A' + random.bounded(alphabet)) ;
                    values << (random.bounded(2) ? text : text.toLower());
                }
                for (int order : {0, 1})
                    EXPECT_EQ(sorted(values, order, lowerBound), ordinalOrder(values, order == 1))
                        << size << " strings from " << lowerBound << ", order " << order;
            }
        }
    }
}

TEST(modSorting, many_equal_strings_end_side_by_side)
{
    QStringList values;
    // Of 0 to 499, 167 are multiples of 3 and 333 are not. 'O' sorts before 's', so "Other" must
    // fill indexes 0 to 332.
    for (int i = 0; i < 500; ++i)
        values << (i % 3 == 0 ? u"same"_s : u"Other"_s);
    const QStringList result = sorted(values, 0, 1);
    EXPECT_EQ(result.count(u"Other"_s), 333);
    EXPECT_EQ(result.indexOf(u"same"_s), 333);
    EXPECT_EQ(result.lastIndexOf(u"Other"_s), 332);
}

TEST(modSorting, helpers_work_on_the_given_range_only)
{
    QStringList values{u"e"_s, u"d"_s, u"c"_s, u"b"_s, u"a"_s};
    // With lower bound 1, items[1] is values[0]. The span points into the list's buffer, so values
    // must not be resized while items is in use.
    const StringArray items{std::span<QString>(values.data(), 5), 1};
    InsertionSortString(items, 2, 4); // elements 2 to 4 of an array from 1
    EXPECT_EQ(values, (QStringList{u"e"_s, u"b"_s, u"c"_s, u"d"_s, u"a"_s}));
    ReverseStringArray(items);
    EXPECT_EQ(values, (QStringList{u"a"_s, u"d"_s, u"c"_s, u"b"_s, u"e"_s}));
    SwapStrings(items[1], items[5]);
    EXPECT_EQ(values, (QStringList{u"e"_s, u"d"_s, u"c"_s, u"b"_s, u"a"_s}));
}
