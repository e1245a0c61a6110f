/*
 * Checks the rules that accept or refuse a name typed into an input box. checkName takes the kind
 * of box, the greatest length, the typed text and a NameSources whose callbacks list the names in
 * use; its Verdict holds either a refusal or the answer to store. The tests run in a fixed order:
 * empty, length, reserved word, name in use. The first one that fails decides the message, so the
 * order is part of what is checked here.
 */
#include "vd/ui_common/input_box_checks.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace input_box_checks_test {
using namespace vd;
using namespace vd::inputbox;

namespace {

// Supplies names in use with the irregularities that the comparison has to cope with: mixed case,
// outer blanks, an upper-case file ending and padded names.
NameSources sources()
{
    NameSources names;
    // Weekly.VDC does not count as a chart set because of its ending, so "Weekly" stays free. The
    // %F stands for a slash: a typed "My/Set" becomes "My%FSet" and meets my%Fset regardless of
    // case.
    names.chartSetFiles = [] { return QStringList{"Daily.vdc", "Weekly.VDC", "my%Fset.vdc"}; };
    names.watchListFiles = [] { return QStringList{"Banks.vdl", " Miners.vdl ", "all.vdl"}; };
    // Padded with blanks to 30 characters, so a comparison that did not trim would never find
    // "BREAKOUTS" in use.
    names.filterSetNames = [] { return QStringList{QStringLiteral("Breakouts").leftJustified(30)}; };
    names.portfolioNames = [] { return QStringList{QStringLiteral("Retirement").leftJustified(30)}; };
    return names;
}

// One row of the table: a typed name together with either the expected refusal or the expected
// answer.
struct Case {
    const char* why;
    int kind;
    QString typed;
    // Empty when the name is accepted.
    QString message;
    QString title;
    // Tells what happens to the text in the box after a refusal. The default suits the empty and
    // length refusals, which leave the text alone.
    TextBoxAfter after = TextBoxAfter::Unchanged;
    // Compared only when the name is accepted.
    QString answer = {};
};

const QString kInUseChart = "A file with that name already exists, please enter a different name";
const QString kInUseList = "A market watch list with that name already exists.";

} // namespace

TEST(InputBoxChecks, each_kind_tests_its_names_in_order_with_its_messages)
{
    // The limit is 30, so 31 characters is the shortest text that fails and 30 the longest that
    // passes.
    const QString thirtyOne(31, u'a');
    const QString thirty(30, u'a');
    // Length counts what was typed: a blank plus 30 letters fails although 30 would remain after
    // trimming, while 30 slashes pass although their file-name form has 60 characters. "ALL" meets
    // the reserved word exactly; "all" gets past that test and is then refused because all.vdl
    // exists, hence the different title.
    const Case cases[] = {
        {"empty", kAddChartSet, "", "Invalid name, please enter a name above zero characters", "Error"},
        {"blanks only count as empty", kRenamePortfolio, "   ", "Invalid name, please enter a name above zero characters",
         "Error"},
        {"31 characters", kAddChartSet, thirtyOne, "New chart-layout name must be between 1 and 30 characters long",
         "Rename error"},
        {"30 characters pass", kAddChartSet, thirty, "", "", TextBoxAfter::Unchanged, thirty},
        {"length counts the typed text with its blanks", kAddFilterSet, " " + thirty,
         "New filter-set name must be between 1 and 30 characters long", "Rename error"},
        {"length counts the typed text, not the longer file-name form", kAddWatchList, QString(30, u'/'), "", "",
         TextBoxAfter::Unchanged, QStringLiteral("%F").repeated(30)},
        {"rename chart length", kRenameChartSet, thirtyOne, "Chart-layout name must be between 1 and 30 characters long",
         "Rename error"},
        {"add list length", kAddWatchList, thirtyOne, "New watch-list name must be between 1 and 30 characters long",
         "Rename error"},
        {"rename list length", kRenameWatchList, thirtyOne, "Watch-list name must be between 1 and 30 characters long",
         "Rename error"},
        {"rename filter length", kRenameFilterSet, thirtyOne,
         "Filter-set name must be between 1 and 30 characters long", "Rename error"},
        {"portfolio length", kRenamePortfolio, thirtyOne, "New portfolio name must be between 1 and 30 characters long",
         "Rename error"},
        {"chart set in use, any case", kAddChartSet, " DAILY ", kInUseChart, "Error", TextBoxAfter::SelectTyped},
        {"chart set rename in use restores", kRenameChartSet, "daily", kInUseChart, "Error", TextBoxAfter::RestoreOld},
        {"only files ending exactly in .vdc count", kAddChartSet, "Weekly", "", "", TextBoxAfter::Unchanged, "Weekly"},
        {"chart sets compare in file-name form", kAddChartSet, "My/Set", kInUseChart, "Error",
         TextBoxAfter::SelectTyped},
        {"reserved list name", kAddWatchList, "ALL", "Cannot name a watchlist ALL, this is a reserved keyword", "Error",
         TextBoxAfter::SelectTyped},
        {"reserved list name", kAddWatchList, "ACTIVE ALERTS",
         "Cannot name a watchlist ACTIVE ALERTS, this is a reserved keyword", "Error", TextBoxAfter::SelectTyped},
        {"the reserved test counts case; the file test does not", kAddWatchList, "all", kInUseList, "Renaming Error",
         TextBoxAfter::SelectTyped},
        {"list file names are compared trimmed", kAddWatchList, "MINERS", kInUseList, "Renaming Error",
         TextBoxAfter::SelectTyped},
        {"a slash is returned in file-name form", kAddWatchList, "my/list", "", "", TextBoxAfter::Unchanged,
         "my%Flist"},
        {"rename to ALL", kRenameWatchList, "ALL", "Cannot name a watchlist 'ALL', this is a reserved keyword", "Error",
         TextBoxAfter::RestoreOld},
        {"a rename may not hide a list behind a built-in one", kRenameWatchList, "NOTES",
         "Cannot name a watchlist 'NOTES', this is a reserved keyword", "Error", TextBoxAfter::RestoreOld},
        {"rename list in use keeps the typed text", kRenameWatchList, "banks", kInUseList, "Renaming Error",
         TextBoxAfter::SelectTyped},
        {"filter set in use, any case", kAddFilterSet, "BREAKOUTS", "A filter-set of that name already exists", "Error",
         TextBoxAfter::SelectTyped},
        {"filter set rename in use restores", kRenameFilterSet, "breakouts", "A filter-set of that name already exists",
         "Error", TextBoxAfter::RestoreOld},
        {"filter set names are not in file-name form", kAddFilterSet, " Gap/Up ", "", "", TextBoxAfter::Unchanged,
         "Gap/Up"},
        {"portfolio in use, any case", kRenamePortfolio, "RETIREMENT", "A portfolio of that name already exists",
         "Error", TextBoxAfter::RestoreOld},
        {"new portfolio name", kRenamePortfolio, "Growth", "", "", TextBoxAfter::Unchanged, "Growth"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Verdict verdict = checkName(c.kind, 30, c.typed, sources());
        // An empty message marks a row whose name is accepted; such a row has no refusal to
        // compare, so the loop moves on.
        if (c.message.isEmpty()) {
            // The streamed text is evaluated only if the check fails, that is, when there is a
            // refusal to read.
            EXPECT_FALSE(verdict.refusal.has_value()) << verdict.refusal->message.toStdString();
            EXPECT_EQ(verdict.answer, c.answer);
            continue;
        }
        // Ends the test if there is no refusal, because the lines below dereference it.
        ASSERT_TRUE(verdict.refusal.has_value());
        EXPECT_EQ(verdict.refusal->message, c.message);
        EXPECT_EQ(verdict.refusal->title, c.title);
        EXPECT_EQ(verdict.refusal->after, c.after);
    }
}

TEST(InputBoxChecks, an_empty_folder_or_no_stored_set_passes)
{
    // No callback is set at all, so checkName has to treat a missing source as an empty list of
    // names.
    const NameSources none;
    for (const int kind : {1, 4, 5, 6, 7, 8, 9})
        EXPECT_FALSE(checkName(kind, 30, "Anything", none).refusal.has_value()) << kind;
}

TEST(InputBoxChecks, names_in_use_are_asked_for_only_once_the_earlier_tests_pass)
{
    // Counts how often the list of names is fetched. An empty name, one of 31 characters and a
    // reserved word are each refused before that point, so the count stays 0 until "Tech" passes
    // them all.
    int asked = 0;
    NameSources counting;
    counting.watchListFiles = [&] {
        ++asked;
        return QStringList();
    };
    checkName(kAddWatchList, 30, "", counting);
    checkName(kAddWatchList, 30, QString(31, u'x'), counting);
    checkName(kAddWatchList, 30, "ALERTS", counting);
    EXPECT_EQ(asked, 0);
    checkName(kAddWatchList, 30, "Tech", counting);
    EXPECT_EQ(asked, 1);
}

TEST(InputBoxChecks, kinds_name_their_pictures_and_file_name_form)
{
    EXPECT_EQ(headerPicture(kRenamePortfolio), "INPUTBOX_RENAMEPORTFOLIO");
    EXPECT_EQ(headerPicture(kAddFilterSet), "INPUTBOX_ADDFILTER");
    EXPECT_EQ(headerPicture(kRenameChartSet), "INPUTBOX_RENAMECHARTSET");
    // A kind without a picture gives an empty name.
    EXPECT_EQ(headerPicture(2), "");
    // In these kinds a slash is stored as %F; in the others the name is kept as typed, apart from
    // outer blanks.
    for (const int kind : {4, 5, 8, 9})
        EXPECT_TRUE(usesFileNameForm(kind)) << kind;
    for (const int kind : {1, 6, 7})
        EXPECT_FALSE(usesFileNameForm(kind)) << kind;
    // 2 and 3 lie between valid kinds, so a test of the lowest and highest number alone would let
    // them through.
    EXPECT_FALSE(isKnownKind(2));
    EXPECT_FALSE(isKnownKind(3));
    EXPECT_FALSE(isKnownKind(10));
}
} // namespace input_box_checks_test
