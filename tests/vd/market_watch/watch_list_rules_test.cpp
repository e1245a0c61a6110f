// The rules of the watch-list editor and manager.
#include "vd/market_watch/watch_list_rules.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace watch_list_rules_test {
using namespace vd::watch_list_rules;

TEST(WatchListRules, add_refuses_a_full_list_and_a_listed_symbol_and_ignores_an_empty_box)
{
    QStringList hundred;
    // Gives S0 to S99. CBA is not among them, so the full-list case is refused for its length and
    // not as a duplicate, and mid(1) leaves the 99 that take one more.
    for (int k = 0; k < 100; ++k)
        hundred << QStringLiteral("S%1").arg(k);
    const struct {
        const char* why;
        QStringList listed;
        QString typed;
        Addition expected;
    } cases[] = {
        {"a new symbol", {"BHP", "NAB"}, "CBA", Addition::Add},
        {"into an empty list", {}, "CBA", Addition::Add},
        {"listed, blanks ignored", {"BHP", " NAB "}, "NAB ", Addition::AlreadyListed},
        {"letter case counts", {"BHP"}, "bhp", Addition::Add},
        {"a full list", hundred, "CBA", Addition::Full},
        {"ninety-nine rows take one more", hundred.mid(1), "CBA", Addition::Add},
        {"an empty box", {"BHP"}, "   ", Addition::Nothing},
    };
    // The reason is printed with a failure, since the loop goes on and the line number is the same
    // for every case.
    for (const auto& c : cases)
        EXPECT_EQ(checkAddition(c.listed, c.typed), c.expected) << c.why;
}

// A file named " .vdl" names no list: listed, it would be opened by a blank name.
TEST(WatchListRules, lists_only_files_ending_exactly_in_vdl_under_their_shown_names)
{
    // The ending is compared with case and only at the very end, so Old.VDL and Miners.vdl.bak are
    // left out. %L is turned back into a dot for showing, and the order given is kept.
    EXPECT_EQ(shownListNames({"Banks.vdl", "Tech%L stocks.vdl", "Old.VDL", "notes.txt", "Miners.vdl.bak", "x.vdl",
                              " .vdl", "  .vdl"}),
              (QStringList{"Banks", "Tech. stocks", "x"}));
}

TEST(WatchListRules, a_rename_moves_the_file_only_for_a_new_name)
{
    // An answer equal to either form of the name moves nothing. A cancelled box answers with the
    // shown name: "Tech. stocks" differs from the file form "Tech%L stocks", so a comparison with
    // the file form alone would take the cancel for a rename.
    const struct {
        const char* why;
        QString answer, shown, fileForm;
        bool moves;
    } cases[] = {
        {"a new name", "Big banks", "Banks", "Banks", true},
        {"cancelled: the shown name comes back", "Banks", "Banks", "Banks", false},
        {"cancelled with a reserved character", "Tech. stocks", "Tech. stocks", "Tech%L stocks", false},
        {"the same name accepted", "Tech%L stocks", "Tech. stocks", "Tech%L stocks", false},
        {"an empty answer", "", "Banks", "Banks", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(renameMoves(c.answer, c.shown, c.fileForm), c.moves) << c.why;
}
} // namespace watch_list_rules_test
