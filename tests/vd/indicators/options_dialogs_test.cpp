// The options dialogs, scripted through the modal seam: what each accepts,
// what it refuses with which message, and the options text it builds.
#include "tests/vd/indicators/indicator_window.h"

#include "tests/support/modal_script.h"

namespace options_dialogs_test {
using namespace vd;

using OptionsDialogs = IndicatorWindow;

namespace {
// Each try typed in turn; a refused try must show `message` titled `title`.
struct DialogCase {
    const char* shortName;
    // One inner list per showing of the dialog, its strings in the order of the entry fields. It
    // must not be empty, as the failure text reads the first try.
    QList<QStringList> tries;
    const char* expected;
};
} // namespace

TEST_F(OptionsDialogs, accepted_entries_give_the_options_text)
{
    // The duration is rounded to a whole number before its range is judged: 1.5 passes as 2, and
    // 20.4 becomes 20. The number of deviations keeps its fraction, so 0.6 stays 0.6. The alpha
    // factor is written anew from its value, which turns 0.10 into 0.1 and .5 into 0.5, while the
    // offset text has two decimals.
    const DialogCase cases[] = {
        {"MA", {{"21"}}, "21 days"},
        {"MA", {{"21.5"}}, "22 days"},
        {"MA", {{"1.5"}}, "2 days"},
        {"MA [Linear]", {{"32767"}}, "32767 days"},
        {"MA [Exponential]", {{"21", "0.10"}}, "21 days. Alpha factor, 0.1"},
        {"MA [Exponential]", {{"5", "1"}}, "5 days. Alpha factor, 1"},
        {"MA [Exponential]", {{"5", ".5"}}, "5 days. Alpha factor, 0.5"},
        {"MA [Envelope]", {{"21", "5"}}, "MA, 21 days. Offset, 5.00%."},
        {"MA [Envelope]", {{"21", "99.99"}}, "MA, 21 days. Offset, 99.99%."},
        {"MA [Envelope]", {{"10", "2.5"}}, "MA, 10 days. Offset, 2.50%."},
        {"Bol. Bands", {{"20", "2"}}, "20 days. Number of Standard Deviations, 2"},
        {"Bol. Bands", {{"20.4", "2.5"}}, "20 days. Number of Standard Deviations, 2.5"},
        {"Bol. Bands", {{"20", "0.6"}}, "20 days. Number of Standard Deviations, 0.6"},
        {"HiLoOpenClose", {{"CandleStick"}}, "CandleStick"},
        {"HiLoOpenClose", {{"Bar"}}, "Bar"},
    };
    for (const auto& c : cases) {
        ModalScript script;
        // The entries are queued before Options() is called, because that call runs the dialog to
        // its end and returns the finished text.
        for (const QStringList& typed : c.tries)
            script.typeOptions(typed);
        EXPECT_EQ(item(QString::fromLatin1(c.shortName)).Options(), QString::fromLatin1(c.expected))
            << c.shortName << " " << c.tries.front().join(u'|').toStdString();
    }
}

TEST_F(OptionsDialogs, refused_entries_show_the_message_and_keep_the_dialog_open)
{
    // Several cases sit just past a limit. 32767.5 rounds up out of the range. At the two decimals
    // of the offset text 99.999 is 100.00 and 0.001 is 0.00, the ends of the range, and both are
    // refused. For the bands 0.5 deviations are refused where 0.6 is accepted above.
    const struct {
        const char* shortName;
        QStringList typed;
        const char* title;
        // Null where an earlier case of the same item has already checked the full wording; then
        // the title alone is compared.
        const char* message;
    } cases[] = {
        {"MA", {"1"}, "Duration Error",
         "The Duration for a Moving Average must be a whole number between 2 and 32767 (inclusive)."},
        {"MA", {"32767.5"}, "Duration Error", nullptr},
        {"MA", {"abc"}, "Duration Error", nullptr},
        {"MA", {""}, "Duration Error", nullptr},
        {"MA", {"-5"}, "Duration Error", nullptr},
        {"MA [Exponential]", {"21", "1.2"}, "Error",
         "The Duration for an Exponential Moving Average must be a whole number between 2 and 32767 (inclusive). "
         "The Alpha factor must fall between 0 and 1."},
        {"MA [Exponential]", {"21", "-0.2"}, "Error", nullptr},
        {"MA [Exponential]", {"1", "0.5"}, "Error", nullptr},
        {"MA [Envelope]", {"21", "99.999"}, "Duration Error",
         "The Duration for a Moving Average Envelope must be a whole number between 2 and 32767 (inclusive). "
         "The % offset must be between 0 and 100."},
        {"MA [Envelope]", {"21", "0.001"}, "Duration Error", nullptr},
        {"MA [Envelope]", {"21", "100"}, "Duration Error", nullptr},
        {"MA [Envelope]", {"32768", "5"}, "Duration Error", nullptr},
        {"Bol. Bands", {"20", "0.5"}, "Error",
         "The Duration for Bollinger Bands must be a whole number between 2 and 32767 (inclusive). "
         "The Standard Deviation must be a whole number."},
        {"Bol. Bands", {"1", "2"}, "Error", nullptr},
    };
    for (const auto& c : cases) {
        ModalScript script;
        // The order follows the dialog: the entries are refused, the message is answered, and the
        // dialog shows again. That second showing needs the exit, which is also what makes
        // Options() return CANCEL.
        script.typeOptions(c.typed).answerMessageBox(1).exitOptions();
        EXPECT_EQ(item(QString::fromLatin1(c.shortName)).Options(), QStringLiteral("CANCEL"))
            << c.shortName << " " << c.typed.join(u'|').toStdString();
        const auto boxes = script.shown(platform::ui::ModalBox::MessageBox);
        // An assertion that stops the test, since the lines below index the first box.
        ASSERT_EQ(boxes.size(), 1u) << c.shortName;
        EXPECT_EQ(boxes[0].title, QString::fromLatin1(c.title));
        if (c.message) {
            EXPECT_EQ(boxes[0].text, QString::fromLatin1(c.message));
        }
        // The next try finds the refused entries as typed.
        const auto tries = script.shown(platform::ui::ModalBox::ChartItemOptions);
        // The first showing takes the typed entries and the second is the one left by the exit.
        ASSERT_EQ(tries.size(), 2u);
        EXPECT_EQ(tries[1].details.value(QStringLiteral("entries")).toStringList(), c.typed);
    }
}

TEST_F(OptionsDialogs, every_opening_starts_from_the_defaults)
{
    const struct {
        const char* shortName;
        QStringList defaults;
        // Has to be valid for its item and differ from the defaults. A refused choice would show
        // the dialog again within the first call, and an equal one could not reveal a remembered
        // entry.
        QStringList firstChoice;
    } cases[] = {
        {"MA", {"21"}, {"30"}},
        {"MA [Exponential]", {"21", "0.10"}, {"30", "0.6"}},
        {"MA [Envelope]", {"21", "5"}, {"30", "0.6"}},
        {"Bol. Bands", {"20", "2"}, {"30", "0.6"}},
        {"HiLoOpenClose", {"Bar"}, {"CandleStick"}},
    };
    for (const auto& c : cases) {
        ModalScript script;
        // One answer for each of the two Options() calls below: the first accepts the choice, the
        // second leaves.
        script.typeOptions(c.firstChoice).exitOptions();
        const QString shortName = QString::fromLatin1(c.shortName);
        item(shortName).Options();
        item(shortName).Options();
        const auto shown = script.shown(platform::ui::ModalBox::ChartItemOptions);
        // With a single showing, front and back would be the same one and the comparison would say
        // nothing about reopening.
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown.front().details.value(QStringLiteral("entries")).toStringList(), c.defaults) << c.shortName;
        EXPECT_EQ(shown.back().details.value(QStringLiteral("entries")).toStringList(), c.defaults) << c.shortName;
    }
    ModalScript script;
    // A single exit is scripted, for HiLoOpenClose. Price is expected to return an empty text
    // without an answer of its own, which callers can tell from CANCEL.
    script.exitOptions();
    EXPECT_EQ(item(QStringLiteral("HiLoOpenClose")).Options(), QStringLiteral("CANCEL"));
    EXPECT_EQ(item(QStringLiteral("Price")).Options(), QString());
}
} // namespace options_dialogs_test
