#include "vd/ui_common/CD_frmDatePicker.h"

#include "interface_fixture.h"
#include "platform/dialogs/month_calendar.h"
#include "platform/ui/loaded_forms.h"
#include "platform/ui/program_fonts.h"
#include "platform/ui/screen.h"
#include "platform/ui/twips.h"
#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "vd/core/clock.h"
#include "vd/core/regional_settings.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/date_picker_rules.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace CD_frmDatePicker_test {
using namespace vd;
using platform::ui::ModalBox;

namespace {

// The size the picker takes: its designed 3120 x 2175 twips, grown to what
// its calendar needs in the present fonts.
QSize pickerSizeInTwips()
{
    platform::dialogs::MonthCalendar calendar(QStringLiteral("Calendar"), nullptr);
    const QSize needed = calendar.minimumSizeHint();
    return QSize(3120, 2175).expandedTo(
        QSize(platform::ui::pixelsToTwips(needed.width()), platform::ui::pixelsToTwips(needed.height())));
}

// The program's own fonts for one test, its controls' face at `points`; the
// test runner's fonts afterwards.
class ProgramFonts {
public:
    explicit ProgramFonts(qreal points)
    {
        platform::ui::fonts::useProgramFonts();
        QApplication::setFont(platform::ui::fonts::face(QStringLiteral("MS Sans Serif"), points));
    }
    ~ProgramFonts() { QApplication::setFont(m_before); }

private:
    QFont m_before = QApplication::font();
};

// A dialog at (1500, 900) twips with a date label at (600, 300), 1200 x 255.
class DatePicker : public InterfaceTest {
protected:
    void SetUp() override
    {
        InterfaceTest::SetUp();
        RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia));
        pinClock(ole(2024, 3, 6)); // a Wednesday
        m_dialog = std::make_unique<platform::ui::Form>(QStringLiteral("PORTFOLIO_frmBuy"),
                                                        platform::ui::Form::Placement::Window);
        m_dialog->Move(1500, 900, 6000, 4000);
        m_label = new QLabel(m_dialog.get());
        m_label->setObjectName(QStringLiteral("lblDate"));
        platform::ui::placeTwips(*m_label, 600, 300, 1200, 255);
    }
    void TearDown() override
    {
        m_dialog.reset();
        unpinClock();
        RegionalSettings::unpin();
        InterfaceTest::TearDown();
    }

    static OleDate ole(int year, int month, int day) { return toOleDate(QDate(year, month, day)); }

    OleDate pick(std::int32_t mode, OleDate one = 0, OleDate two = 0)
    {
        return CD_frmDatePicker::InvokePicker(*m_label, *m_dialog, mode, 0, 0, one, two);
    }

    // The picker in the program's fonts at `points`, opened on March 2024
    // (six weeks) and under a label at the screen's bottom right corner.
    void showsEveryWeekWholeOnTheScreen(qreal points)
    {
        SCOPED_TRACE(points);
        const ProgramFonts fonts(points);
        {
            CD_frmDatePicker picker;
            picker.Load();
            picker.prepare(datepicker::kAnyWeekday, 0, 0, QDate(2024, 3, 6), 0, 0); // March 2024 spans six weeks
            picker.show();
            QApplication::processEvents();
            auto* view = picker.findChild<QTableView*>();
            ASSERT_NE(view, nullptr);
            const int rows = view->model()->rowCount();
            ASSERT_EQ(rows, 7); // the weekday names and six weeks
            for (int row = 0; row < rows; ++row) {
                EXPECT_GE(view->rowViewportPosition(row), 0) << "row " << row;
                EXPECT_LE(view->rowViewportPosition(row) + view->rowHeight(row), view->viewport()->height()) << "row " << row;
                EXPECT_GE(view->rowHeight(row), view->fontMetrics().height()) << "row " << row;
            }
            EXPECT_EQ(QSize(picker.Width(), picker.Height()), pickerSizeInTwips());
            picker.Unload();
        }
        // Under a label at the screen's bottom right corner (1024 x 768 pixels).
        dialog().Move(14000, 10500, 1300, 900);
        ModalScript script;
        script.closeDatePicker();
        pick(datepicker::kAnyWeekday);
        const auto shown = script.shown(ModalBox::DatePicker);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].details.value("left").toInt(), 15360 - pickerSizeInTwips().width());
        EXPECT_EQ(shown[0].details.value("top").toInt(), 11520 - pickerSizeInTwips().height());
    }

    QLabel& label() { return *m_label; }
    platform::ui::Form& dialog() { return *m_dialog; }

private:
    std::unique_ptr<platform::ui::Form> m_dialog;
    QLabel* m_label = nullptr;
};

// Clicks a day of the month on display in the real calendar.
void clickDay(platform::dialogs::MonthCalendar& calendar, int dayOfMonth)
{
    auto* view = calendar.findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    const QAbstractItemModel* model = view->model();
    // Days of the neighbouring months show too; the middle of the month is unique.
    for (int row = 1; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            if (model->data(index).toInt() == dayOfMonth) {
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
                return;
            }
        }
    }
    ADD_FAILURE() << "day " << dayOfMonth << " is not on display";
}

} // namespace

TEST_F(DatePicker, a_weekend_day_is_refused_and_the_picker_waits_for_a_weekday)
{
    ModalScript script;
    script.clickDay(QDate(2024, 3, 9)).answerMessageBox(CD_frmMsgbox::Ok).clickDay(QDate(2024, 3, 11));
    EXPECT_EQ(pick(datepicker::kAnyWeekday), ole(2024, 3, 11));
    const auto messages = script.shown(ModalBox::MessageBox);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "You cannot select a date that falls on a weekend, please choose another.");
    EXPECT_EQ(messages[0].title, "Date Selection Error");
    EXPECT_EQ(platform::ui::loadedForms().count(), 0);
}

TEST_F(DatePicker, mode_1_accepts_both_bounds_and_refuses_the_day_after_the_upper_one)
{
    const OleDate first = ole(2024, 3, 4);
    const OleDate last = ole(2024, 3, 6);
    {
        ModalScript script;
        script.clickDay(QDate(2024, 3, 4));
        EXPECT_EQ(pick(datepicker::kBetween, first, last), first);
    }
    {
        ModalScript script;
        script.clickDay(QDate(2024, 3, 7)).answerMessageBox(CD_frmMsgbox::Ok).clickDay(QDate(2024, 3, 6));
        EXPECT_EQ(pick(datepicker::kBetween, first, last), last);
        ASSERT_EQ(script.shown(ModalBox::MessageBox).size(), 1u);
        EXPECT_EQ(script.shown(ModalBox::MessageBox)[0].text,
                  "You must select a date between Monday, 4 March 2024 and Wednesday, 6 March 2024 (inclusive), "
                  "please choose another.");
    }
}

TEST_F(DatePicker, opens_under_its_label_at_the_date_it_shows_or_at_today)
{
    ModalScript script;
    script.clickDay(QDate(2024, 2, 1)).clickDay(QDate(2024, 2, 2));
    pick(datepicker::kAnyWeekday);
    label().setText(QStringLiteral("15/01/2024"));
    pick(datepicker::kAnyWeekday);
    const auto shown = script.shown(ModalBox::DatePicker);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].details.value("opensAt").toDate(), QDate(2024, 3, 6));
    EXPECT_EQ(shown[1].details.value("opensAt").toDate(), QDate(2024, 1, 15));
    // 1500 + 600 across, 900 + 300 + 255 down.
    EXPECT_EQ(shown[0].details.value("left").toInt(), 2100);
    EXPECT_EQ(shown[0].details.value("top").toInt(), 1455);
}

TEST_F(DatePicker, a_picker_closed_without_a_pick_keeps_the_labels_date)
{
    ModalScript script;
    script.closeDatePicker();
    EXPECT_EQ(pick(datepicker::kAnyWeekday), 0.0);
    label().setText(QStringLiteral("15/01/2024"));
    script.closeDatePicker();
    EXPECT_EQ(pick(datepicker::kAnyWeekday), ole(2024, 1, 15));
}

TEST_F(DatePicker, a_caption_that_is_no_date_or_an_unknown_mode_is_a_fatal_error)
{
    ModalScript script;
    auto procedureOfFault = [this](std::int32_t mode) {
        try {
            pick(mode);
        } catch (const FatalError& error) {
            EXPECT_EQ(error.module(), "CD_frmDatePicker");
            return error.procedure();
        }
        return QString();
    };
    EXPECT_EQ(procedureOfFault(4), "InvokePicker");
    label().setText(QStringLiteral("soon"));
    EXPECT_EQ(procedureOfFault(datepicker::kAnyWeekday), "InvokePicker");
    EXPECT_EQ(platform::ui::loadedForms().count(), 0);
}

// The real picker, answered by a click on its calendar.
TEST_F(DatePicker, a_click_on_an_accepted_day_closes_the_real_picker)
{
    dialog().Show();
    label().setText(QStringLiteral("12/02/2024"));
    QRect placed;
    QTimer::singleShot(0, [&placed] {
        auto* picker = qobject_cast<CD_frmDatePicker*>(QApplication::activeModalWidget());
        if (!picker) {
            ADD_FAILURE() << "no date picker on display";
            return;
        }
        placed = QRect(picker->Left(), picker->Top(), picker->Width(), picker->Height());
        clickDay(*picker->findChild<platform::dialogs::MonthCalendar*>(QStringLiteral("Calendar")), 14);
    });
    EXPECT_EQ(pick(datepicker::kUpTo, ole(2024, 3, 6)), ole(2024, 2, 14));
    EXPECT_EQ(placed, QRect(QPoint(2100, 1455), pickerSizeInTwips()));
    EXPECT_EQ(platform::ui::loadedForms().count(), 1); // the holding dialog only
    dialog().Unload();
}

// In the program's fonts, at their own 8 points and as a screen of 120 dots
// per inch draws them (10 points at 96), the calendar shows its title and
// every week of a six-week month whole: the picker grows past its designed
// size as far as the calendar needs, never shrinks below it, and keeps its
// whole size inside the screen.
TEST_F(DatePicker, shows_every_week_whole_and_stays_on_the_screen_with_its_whole_size)
{
    for (const qreal points : {8.0, 10.0})
        showsEveryWeekWholeOnTheScreen(points);
}
} // namespace CD_frmDatePicker_test
