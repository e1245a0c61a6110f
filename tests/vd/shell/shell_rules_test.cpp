// The shell's rules without windows: the key table, the menu placement, the
// tray tips, the small-screen test and the options dialog's checks.
#include "tests/support/program/temp_installation.h"
#include "vd/core/record_codec.h"
#include "vd/core/regional_settings.h"
#include "vd/shell/interface_tips.h"
#include "vd/shell/modKeyboard.h"
#include "vd/shell/modMenu.h"
#include "vd/shell/options_rules.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace vd;
using modKeyboard::KeyAction;

namespace {
// The modifiers are single bits and can be added together: Ctrl with Shift is 3. The function keys
// have the Windows virtual key codes, where F1 is 112 and each following key is one more.
constexpr int kShift = 1, kCtrl = 2, kAlt = 4;
constexpr int kF1 = 112, kF2 = 113, kF6 = 117, kF7 = 118, kF11 = 122, kF12 = 123;
} // namespace

// Checks the mapping from a key and its modifiers to an action; a default KeyAction means that the
// key does nothing here.
TEST(KeyTable, modifiers_digits_and_function_keys)
{
    struct Case {
        int key, shift;
        KeyAction expected;
    };
    // Digits count from zero with Alt alone: Alt+1 is layout 0 and Alt+9 is layout 8, while
    // Alt+Shift+1 does nothing. F1 to F6 give views 0 to 5, the code less 112. One modifier
    // switches F2 off, yet Ctrl and Shift together let it through, so a test for any modifier at
    // all would break that row.
    const Case cases[] = {
        {'1', kAlt, {KeyAction::ChangeLayout, 0}},
        {'9', kAlt, {KeyAction::ChangeLayout, 8}},
        {'0', kAlt, {}},
        {kF2, kAlt, {}},                   // Alt+F2
        {kF2, kShift, {}},                 // Shift+F2
        {kF2, kCtrl, {}},                  // Ctrl+F2
        {kF2, 0, {KeyAction::SwitchView, 1}},
        {kF2, kCtrl | kShift, {KeyAction::SwitchView, 1}},
        {kF1, 0, {KeyAction::SwitchView, 0}},
        {kF6, 0, {KeyAction::SwitchView, 5}},
        {kF7, 0, {}},
        {kF11, 0, {}},
        {kF12, 0, {KeyAction::ToggleQuickRef, 0}},
        {kF12, kAlt | kCtrl, {KeyAction::ToggleQuickRef, 0}},
        {'1', 0, {}},
        {'1', kAlt | kShift, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modKeyboard::keyAction(c.key, c.shift), c.expected) << "key " << c.key << " shift " << c.shift;
}

// The expected numbers follow from a few fixed additions: 20 pixels a row, 8 for the frame in each
// direction and 5 more in the grid's width.
TEST(MenuPlacement, sizes_flips_and_clips)
{
    using modMenu::menuGeometry;
    // The left edge, the owner's bottom edge, where a menu normally opens, and the owner's height.
    // The height is needed only to find the owner's top when the menu opens upwards.
    const modMenu::MenuAnchor anchor{100, 27, 23};
    // An empty menu is a frame 8 pixels high; 20 pixels a row otherwise.
    auto empty = menuGeometry(anchor, 0, 40, 1024, 768, 27);
    EXPECT_EQ(empty.Height, 8);
    EXPECT_EQ(empty.GridHeight, 0);
    // The grid is 5 pixels wider than the text, 40 + 5, and the frame adds 8 to make the 53 below.
    EXPECT_EQ(empty.GridWidth, 45);
    EXPECT_EQ(empty.Width, 53);
    auto four = menuGeometry(anchor, 4, 100, 1024, 768, 27);
    // 4 rows of 20 and the frame of 8.
    EXPECT_EQ(four.Height, 88);
    EXPECT_EQ(four.Left, 100);
    EXPECT_EQ(four.Top, 27);
    // Past the right edge: it opens left of the owner.
    auto right = menuGeometry({1000, 27, 23}, 2, 100, 1024, 768, 27);
    // The menu is 100 + 5 + 8 = 113 wide and would end at 1113, past 1024. It moves to 1000 - 113
    // = 887.
    EXPECT_EQ(right.Left, 1000 - right.Width);
    // Past the bottom: above the owner, its bottom edge at the owner's top.
    auto below = menuGeometry({100, 740, 23}, 3, 100, 1024, 768, 27);
    // 3 rows need 68 pixels and would end at 808, past 768. The owner's top is 740 - 23 = 717, so
    // the menu starts at 649.
    EXPECT_EQ(below.Top, 740 - 23 - 68);
    EXPECT_EQ(below.Top + below.Height, 740 - 23);
    // Reaching below the bottom toolbar: cut at its top edge, 30 pixels wider.
    auto tall = menuGeometry({100, 600, 23}, 8, 100, 1024, 768, 27);
    // 8 rows need 168 pixels and would end exactly at 768. That is not past the screen, so the
    // menu does not flip, but it is past the toolbar's top edge at 741.
    EXPECT_EQ(tall.Top + tall.Height, 768 - 27);
    EXPECT_EQ(tall.Width, 105 + 8 + 30);
    EXPECT_EQ(tall.GridWidth, 135);
    // The grid shrinks with the frame when the menu is cut, so it never reaches out of it.
    EXPECT_EQ(tall.GridHeight, tall.Height - 8);
    // A screen far wider than 16-bit twips still places the menu at its owner.
    auto wide = menuGeometry({3000, 27, 23}, 2, 100, 3840, 2160, 27);
    // At 15 twips a pixel, 3000 pixels are 45000 twips, more than the 32767 that 16 bits can hold.
    EXPECT_EQ(wide.Left, 3000);
}

TEST(TrayTips, by_view)
{
    // A name of 12 characters padded to 30, as a fixed-width field holds it. The tip keeps the
    // padding.
    const QString name = QStringLiteral("My Portfolio") + QString(18, ' ');
    EXPECT_EQ(shell::trayTip(0, {}, {}), "Vendrel - Desktop");
    EXPECT_EQ(shell::trayTip(1, name, {}), "Vendrel - Portfolio - " + name);
    // A name of blanks alone counts as no name, and the dash before it goes too.
    EXPECT_EQ(shell::trayTip(1, QString(30, ' '), {}), "Vendrel - Portfolio");
    EXPECT_EQ(shell::trayTip(2, {}, {}), "Vendrel - Charting");
    EXPECT_EQ(shell::trayTip(3, {}, {}), "Vendrel - Market");
    EXPECT_EQ(shell::trayTip(4, {}, "http://example.org/a"), "Vendrel - Web - http://example.org/a");
    EXPECT_EQ(shell::trayTip(5, {}, {}), "Vendrel - Help Desk");
}

// The size is given in twips, 15 to a pixel, and parts of a pixel are dropped: 12014 is 800.9 and
// still counts as 800, while 12015 is exactly 801.
TEST(ScreenWarning, at_800_pixels_and_not_at_801)
{
    EXPECT_TRUE(shell::screenTooSmall({12000, 9000}));
    EXPECT_TRUE(shell::screenTooSmall({12014, 9000}));
    EXPECT_FALSE(shell::screenTooSmall({12015, 9000}));
    EXPECT_EQ(shell::maximiseErrorText("Overflow", 6), "Unknown error when maximising Vendrel: Overflow (6).");
}

// Numbers are read by the regional settings, so these are pinned to Australian English; otherwise
// "2.5" could mean something else on a machine with a decimal comma. The pin is global and has to
// be taken off after each test.
class OptionsRules : public ::testing::Test {
protected:
    void SetUp() override { RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia)); }
    void TearDown() override { RegionalSettings::unpin(); }
};

TEST_F(OptionsRules, step_sizes_and_charting_periods)
{
    using options_rules::PeriodCheck;
    // Zero is a valid step, so a refusal has to be an empty optional and not 0.
    EXPECT_EQ(options_rules::stepSize("0"), std::optional<std::int16_t>(0));
    EXPECT_EQ(options_rules::stepSize("2.5"), std::optional<std::int16_t>(2)); // halves to even
    EXPECT_EQ(options_rules::stepSize("3.5"), std::optional<std::int16_t>(4));
    // The largest 16-bit value still passes; 32768 in the list below is the first one refused for
    // its size.
    EXPECT_EQ(options_rules::stepSize("32767"), std::optional<std::int16_t>(32767));
    for (const char* refused : {"-1", "abc", "", "32768", "100000"})
        EXPECT_EQ(options_rules::stepSize(refused), std::nullopt) << refused;
    // The limit itself is allowed: 30 passes and 29 does not.
    EXPECT_EQ(options_rules::chartingPeriod("30").outcome, PeriodCheck::Valid);
    EXPECT_EQ(options_rules::chartingPeriod("30").value, 30);
    EXPECT_EQ(options_rules::chartingPeriod("29").outcome, PeriodCheck::BelowThirty);
    EXPECT_EQ(options_rules::chartingPeriod("abc").outcome, PeriodCheck::NotANumber);
    // A number beyond 16 bits is treated like a text that is no number, so the user gets the
    // general message and not the one about 30 days.
    EXPECT_EQ(options_rules::chartingPeriod("40000").outcome, PeriodCheck::NotANumber);
    EXPECT_EQ(options_rules::periodMessage(PeriodCheck::BelowThirty),
              "[SETTINGS ERROR - CHARTING] Invalid default charting period, must be = or > 30 days.");
    EXPECT_EQ(options_rules::periodMessage(PeriodCheck::NotANumber),
              "[SETTINGS ERROR - CHARTING] Invalid default charting period.");
    EXPECT_EQ(options_rules::stepSizeMessage("scroll"),
              "[SETTINGS ERROR - CHARTING] Invalid number of days for chart control (scroll).");
}

TEST(OptionsRulesLists, watch_lists_by_priority_names)
{
    std::array<QString, 10> priority;
    // The stored name has trailing blanks and sits in the middle of empty places: it must still
    // match Miners.vdl, and the empty places must match nothing.
    priority[3] = QStringLiteral("Miners  ");
    const auto rows = options_rules::watchListRows(
        {"Banks.vdl", "Miners.vdl", "Upper.VDL", "notes.txt", "A%EB.vdl"}, priority);
    // Two of the five names drop out: notes.txt is no watch list, and Upper.VDL fails because the
    // extension is compared with its case. The rest keep the order in which they came.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (options_rules::WatchListRow{"Banks", false}));
    EXPECT_EQ(rows[1], (options_rules::WatchListRow{"Miners", true}));
    // The escape %EB in the file name becomes a single question mark in the name shown.
    EXPECT_EQ(rows[2].Name, "A?B");
}

// Needs the temporary folder, since the provider files are read from disk.
class WebContentRules : public TempInstallation {};

TEST_F(WebContentRules, entries_placed_by_the_choice_file_which_round_trips)
{
    // Builds a provider file as plain records of 350 bytes, each with a name in the first 50 and
    // an address in the other 300.
    auto provider = [](std::initializer_list<const char*> names) {
        QByteArray bytes;
        for (const char* name : names) {
            RecordWriter record(350);
            record.putText(0, 50, QString::fromLatin1(name));
            record.putText(50, 300, QStringLiteral("http://example.org/__SYMBOL__"));
            bytes += record.bytes();
        }
        return bytes;
    };
    writeFile("Web/Quotes.vdn", provider({"Price", "News"}));
    writeFile("Web/Other.vdn", provider({"Price"}) + QByteArray(100, 'x')); // a short last record is ignored
    // One chosen entry makes one record of 100 bytes, the same size the running dialog writes for
    // each included provider.
    const QByteArray choice = options_rules::choiceFile({{"News", "Quotes", true}});
    ASSERT_EQ(choice.size(), 100);
    writeFile("Web/Settings.vdn.partial", choice); // left by a killed save of the choices
    // Both the choice file and its partial copy are in the list of names, and neither may be read
    // as a provider. The choice itself is passed in as bytes.
    const auto rows = options_rules::webContentRows(
        path("Web/"), {"Quotes.vdn", "Settings.vdn", "Settings.vdn.partial", "Other.vdn"}, {choice});
    // Two entries from Quotes and one from Other. An entry is known by its name together with its
    // file, so choosing News in Quotes marks neither Price.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (options_rules::WebContentRow{"Price", "Quotes", false}));
    EXPECT_EQ(rows[1], (options_rules::WebContentRow{"News", "Quotes", true}));
    EXPECT_EQ(rows[2], (options_rules::WebContentRow{"Price", "Other", false}));
}
