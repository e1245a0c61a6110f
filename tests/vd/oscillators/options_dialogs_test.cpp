// The oscillators' options dialogs, scripted through the modal seam: what
// each accepts, what it refuses with which message, and the options text it
// builds.
#include "tests/vd/oscillators/oscillator_window.h"

#include "tests/support/modal_script.h"

namespace options_dialogs_test {
using namespace vd;
using OscillatorDialogs = OscillatorWindow;

namespace {
// Options() gives this text when the dialog is left through Exit, so the refused cases below end
// with it as well.
const QString kCancel = QStringLiteral("CANCEL");

// The forms a script's openings showed, in order.
QStringList formsShown(const ModalScript& script)
{
    QStringList forms;
    // Asking for one kind of box keeps message boxes out of the list. The title of an options
    // dialog is its form name, such as OSCILLATOR_frmMomentum, so a form that opens again after a
    // refusal appears twice.
    for (const auto& shown : script.shown(platform::ui::ModalBox::ChartItemOptions))
        forms << shown.title;
    return forms;
}
} // namespace

TEST_F(OscillatorDialogs, accepted_entries_give_the_options_text)
{
    // Entries follow the dialog's field order, which is not the order of the text: RSI takes days,
    // upper, lower but prints the lower level first. Levels are rounded with halves going to the
    // even number, so 70.5 and 69.5 both print as 70. Durations and the alpha factor keep the
    // digits typed, less the blanks around them. Averages typed long first are swapped: 21 and 9
    // give Short 9, Long 21.
    const struct {
        const char* shortName;
        QStringList typed;
        const char* expected;
    } cases[] = {
        {"Momentum", {" 21 ", "0"}, "21 days"},
        {"Rate of Change", {"2"}, "2 days"},
        {"Rate of Change", {"2.5"}, "2.5 days"}, // as typed; read as 2
        {"Stochastics", {"21", "3", "70", "30", "0"}, "Fast - %K Period, 21 days. %D Period, 3 days. Extremes, 30 & 70"},
        {"Stochastics", {"3.4", "32767", "100", "0", "1"},
         "Slow - %K Period, 3.4 days. %D Period, 32767 days. Extremes, 0 & 100"},
        {"RSI", {"14", "70.5", "69.5"}, "14 days. Extremes, 70 & 70"},
        {"RSI", {"2", "100", "0"}, "2 days. Extremes, 0 & 100"},
        {"Price Oscillator", {"21", "9"}, "Short Term MA, 9 days. Long Term MA, 21 days."},
        {"Price Oscillator", {"12", " 12 "}, "Short Term MA, 12 days. Long Term MA, 12 days."},
        {"Price Oscillator", {"2.5", "30"}, "Short Term MA, 2.5 days. Long Term MA, 30 days."},
        {"Trend Deviation", {" 30 "}, "30 days."},
        {"Stand. Dev.", {"21"}, "21 days."},
        {"Stand. Dev.", {"1.5"}, "1.5 days."},
        {"Stand. Dev.", {"32767"}, "32767 days."},
        {"MACD", {"26", "12", "9", "0.10"},
         "Short MA, 12 days. Long MA, 26 days. Signal Period, 9 days.Alpha Factor, 0.10"},
        {"MACD", {"12.5", "26", "9", "1"}, "Short MA, 12.5 days. Long MA, 26 days. Signal Period, 9 days.Alpha Factor, 1"},
        {"MACD", {"12", "26", "9", "0"}, "Short MA, 12 days. Long MA, 26 days. Signal Period, 9 days.Alpha Factor, 0"},
        {"Avg. True Range", {"14.6"}, "14.6 days"},
        {"Williams %R", {"14", "-20", "-80"}, "14 days. Extremes, -80 & -20"},
        {"Williams %R", {"2", "-20.4", "-79.6"}, "2 days. Extremes, -80 & -20"},
    };
    for (const auto& c : cases) {
        // A new script for each case keeps the typed entries of one case from reaching the next.
        ModalScript script;
        script.typeOptions(c.typed);
        EXPECT_EQ(item(QString::fromLatin1(c.shortName)).Options(), QString::fromLatin1(c.expected))
            << c.shortName << " " << c.typed.join(u'|').toStdString();
    }
    // These two have no options to ask for: no script is in force here, and the text must come
    // back empty.
    EXPECT_EQ(item(QStringLiteral("On Balance Vol")).Options(), QString());
    EXPECT_EQ(item(QStringLiteral("Acc/Dist Line")).Options(), QString());
}

TEST_F(OscillatorDialogs, refused_entries_show_the_message_and_keep_the_dialog_open)
{
    // Which of the two texts appears depends on the oscillator as well as on the entry: 40000
    // brings the range text for Rate of Change but the "greater than 1" text for Avg. True Range,
    // while an entry that is not a number brings the range text.
    const QString rocRange =
        QStringLiteral("The Duration for Rate of Change must be a whole number between 1 and 32767 (inclusive).");
    const QString rocLeast = QStringLiteral("The Duration for Rate of Change must be a whole number that is greater than 1.");
    const QString atrRange =
        QStringLiteral("The Duration for Average True Range must be a whole number between 1 and 32767 (inclusive).");
    const QString atrLeast =
        QStringLiteral("The Duration for Average True Range must be a whole number that is greater than 1.");
    const QString stochastics = QStringLiteral(
        "The Duration for both %K and %D must be a whole number between 3 and 32767 (inclusive). Both the Upper and "
        "Lower Extreme levels must be between 0 and 100 (inclusive).");
    const QString rsi = QStringLiteral("The Duration for RSI must be a whole number that is greater than 1. Both the "
                                       "Upper and Lower Extreme levels must be between 0 and 100 (inclusive).");
    const QString macd = QStringLiteral(
        "Both the long/short term moving averages and the signal period must be a whole number between 2 and 32767 "
        "(inclusive). Alpha factor must be between 0 and 1 (inclusive).");
    const QString deviation =
        QStringLiteral("The Duration for a Standard Deviation must be a whole number between 2 and 32767 (inclusive).");
    const QString williams = QStringLiteral(
        "The Duration for Williams %R must be a whole number between 3 and 32767 (inclusive). Both the Upper and "
        "Lower Extreme levels must be between 0 and -100 (inclusive).");
    // A dialog with several fields has one message for all of them, so these rows break one field
    // at a time. Limits on whole numbers apply after rounding, which is why 1.4 fails as 1. The
    // alpha factor is not rounded first: 1.0000001 is refused, while 0 and 1 are accepted in the
    // table above.
    const struct {
        const char* shortName;
        QStringList typed;
        QString message;
    } cases[] = {
        {"Rate of Change", {"40000"}, rocRange},
        {"Rate of Change", {"abc"}, rocRange},
        {"Rate of Change", {"1.4"}, rocLeast},
        {"Rate of Change", {"-5"}, rocLeast},
        {"Avg. True Range", {""}, atrRange},
        {"Avg. True Range", {"40000"}, atrLeast},
        {"Avg. True Range", {"1"}, atrLeast},
        {"Momentum", {"1.4", "0"},
         QStringLiteral("The Duration for Momentum must be a whole number between 2 and 32767 (inclusive).")},
        {"Stochastics", {"2.5", "3", "70", "30", "0"}, stochastics},
        {"Stochastics", {"21", "40000", "70", "30", "0"}, stochastics},
        {"Stochastics", {"21", "3", "101", "30", "0"}, stochastics},
        {"RSI", {"14", "70", "-1"}, rsi},
        {"RSI", {"1", "70", "30"}, rsi},
        {"RSI", {"14", "70", "x"}, rsi},
        {"Price Oscillator", {"9", "32768"},
         QStringLiteral("The Duration for both Momentums must be a whole number between 2 and 32767 (inclusive).")},
        {"Trend Deviation", {"1.4"},
         QStringLiteral("The Duration for a Trend Deviation must be a whole number between 2 and 32767 (inclusive).")},
        {"Stand. Dev.", {"1.4"}, deviation},
        {"Stand. Dev.", {"32768"}, deviation},
        {"MACD", {"12", "26", "9", "1.0000001"}, macd},
        {"MACD", {"12", "26", "9", "-0.01"}, macd},
        {"MACD", {"12", "26", "1", "0.1"}, macd},
        {"Williams %R", {"1", "-20", "-80"}, williams},
        {"Williams %R", {"14", "1", "-80"}, williams},
    };
    for (const auto& c : cases) {
        ModalScript script;
        // The order of the steps is part of the check. The refusal raises a message box, which is
        // answered, and the dialog must then still be there for exitOptions to leave. The CANCEL
        // below comes from that exit and not from the refusal.
        script.typeOptions(c.typed).answerMessageBox(1).exitOptions();
        EXPECT_EQ(item(QString::fromLatin1(c.shortName)).Options(), kCancel)
            << c.shortName << " " << c.typed.join(u'|').toStdString();
        const auto boxes = script.shown(platform::ui::ModalBox::MessageBox);
        // An ASSERT, because boxes[0] must not be read from an empty list; exactly one box also
        // proves that the entries were refused only once.
        ASSERT_EQ(boxes.size(), 1u) << c.shortName << " " << c.typed.join(u'|').toStdString();
        EXPECT_EQ(boxes[0].title, QStringLiteral("Duration Error"));
        EXPECT_EQ(boxes[0].text, c.message) << c.shortName << " " << c.typed.join(u'|').toStdString();
    }
}

TEST_F(OscillatorDialogs, momentum_opens_the_average_dialog_only_for_smoothing_that_was_not_cancelled)
{
    {
        // Ticked, refused, then Exit: the average dialog never opens.
        ModalScript script;
        // The second entry is the smoothing tick. A duration of 1 is refused although the tick is
        // set, so the tick alone must not lead on to the average dialog.
        script.typeOptions({"1", "1"}).answerMessageBox(1).exitOptions();
        EXPECT_EQ(item(QStringLiteral("Momentum")).Options(), kCancel);
        // The same form twice: the first opening and the one after the refusal.
        EXPECT_EQ(formsShown(script), (QStringList{"OSCILLATOR_frmMomentum", "OSCILLATOR_frmMomentum"}));
    }
    {
        ModalScript script;
        // Each typeOptions serves one dialog, in the order they open: 21 with the tick for
        // Momentum, then 30 for the moving average.
        script.typeOptions({"21", "1"}).typeOptions({"30"});
        EXPECT_EQ(item(QStringLiteral("Momentum")).Options(),
                  QStringLiteral("21 days, Smoothed with 30 days Moving Average"));
        EXPECT_EQ(formsShown(script), (QStringList{"OSCILLATOR_frmMomentum", "INDICATOR_frmMovingAverage"}));
    }
    {
        ModalScript script;
        // The momentum entries are valid here, yet leaving the second dialog cancels the whole
        // choice; no text for 21 unsmoothed days may come back.
        script.typeOptions({"21", "1"}).exitOptions();
        EXPECT_EQ(item(QStringLiteral("Momentum")).Options(), kCancel);
    }
}

TEST_F(OscillatorDialogs, every_opening_starts_from_the_defaults)
{
    // The first entry of each firstChoice differs from its default, so a dialog that remembered
    // the last choice would show up in the second opening.
    const struct {
        const char* shortName;
        QStringList defaults;
        QStringList firstChoice;
    } cases[] = {
        {"Momentum", {"21", "0"}, {"30", "0"}},
        {"Rate of Change", {"21"}, {"30"}},
        {"Stochastics", {"21", "3", "70", "30", "0"}, {"30", "4", "80", "20", "1"}},
        {"RSI", {"14", "70", "30"}, {"30", "80", "20"}},
        {"Price Oscillator", {"9", "21"}, {"5", "30"}},
        {"Trend Deviation", {"21"}, {"30"}},
        {"Stand. Dev.", {"21"}, {"30"}},
        {"MACD", {"12", "26", "9", "0.10"}, {"5", "30", "4", "0.5"}},
        {"Avg. True Range", {"14"}, {"30"}},
        {"Williams %R", {"14", "-20", "-80"}, {"30", "-10", "-90"}},
    };
    for (const auto& c : cases) {
        ModalScript script;
        // One script covers both openings: the first accepts firstChoice, the second is left
        // through Exit.
        script.typeOptions(c.firstChoice).exitOptions();
        const QString shortName = QString::fromLatin1(c.shortName);
        // The result is not needed; this call only leaves an accepted choice behind before the
        // dialog opens again.
        item(shortName).Options();
        EXPECT_EQ(item(shortName).Options(), kCancel);
        const auto shown = script.shown(platform::ui::ModalBox::ChartItemOptions);
        ASSERT_EQ(shown.size(), 2u) << c.shortName;
        // The recorded entries are those the dialog opened with, before the script typed its own,
        // so even the first opening shows the defaults.
        EXPECT_EQ(shown.front().details.value(QStringLiteral("entries")).toStringList(), c.defaults) << c.shortName;
        EXPECT_EQ(shown.back().details.value(QStringLiteral("entries")).toStringList(), c.defaults) << c.shortName;
    }
}
} // namespace options_dialogs_test
