// Every picture the program draws for itself, once each subsystem has added
// its own: drawn at the size its form expects, and nothing more.
#include "vd/shell/shell_pictures.h"

#include "platform/ui/skin.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <QImage>

#include <set>

using namespace platform::ui;

// The check runs in both directions: the loop looks up each row of the table in the skin, and the
// count after it catches a picture the skin has but the table lacks. A new picture therefore needs
// a row here, and a picture drawn at a new size needs its row changed.
TEST(ProgramPictures, draws_every_picture_at_its_size)
{
    // Has to come before the first lookup, since nothing else in this test adds pictures to the
    // skin.
    vd::shell_pictures::addEveryPicture();
    // Sizes are width by height in pixels. The array's length is also the number of pictures
    // expected at the end, so a name must stand here once only: a second row for it would pass the
    // loop but raise that number by one.
    const struct {
        const char* name;
        QSize size;
    } expected[] = {
        {"SKIN_TILE", QSize(75, 27)},        {"MSGBOX_BACKGROUND", QSize(296, 128)},
        {"MSGBOX_OK", QSize(67, 27)},        {"MSGBOX_YES", QSize(67, 27)},
        {"MSGBOX_NO", QSize(67, 27)},        {"MSGBOX_CANCEL", QSize(67, 27)},
        {"SPLASH", QSize(403, 250)},         {"ABOUT", QSize(312, 216)},
        {"INPUTBOX_RENAMEPORTFOLIO", QSize(207, 73)}, {"INPUTBOX_ADDWATCHLIST", QSize(207, 73)},
        {"INPUTBOX_RENAMEWATCHLIST", QSize(207, 73)}, {"INPUTBOX_ADDFILTER", QSize(207, 73)},
        {"INPUTBOX_RENAMEFILTER", QSize(207, 73)},    {"INPUTBOX_ADDCHARTSET", QSize(207, 73)},
        {"INPUTBOX_RENAMECHARTSET", QSize(207, 73)},  {"INFO_BACKGROUND", QSize(296, 320)},
        {"DATAPROCESSOR_SETTINGS", QSize(336, 212)},
        {"DATAPROCESSOR_MAIN", QSize(336, 212)},
        // The symbol upkeep dialogs.
        {"INFOMANAGER_BACKGROUND", QSize(344, 404)},
        {"QUICKADD_BACKGROUND", QSize(272, 300)},
        {"RENAMECOMPANY_BACKGROUND", QSize(296, 176)},
        {"MANUALENTRY_BACKGROUND", QSize(420, 300)},
        {"SPLITADJUSTMENT_BACKGROUND", QSize(300, 210)},
        // The brokerage entry switch of the buy, sell and exercise dialogs.
        {"BROKERSFEE_DOLLAR_ON", QSize(21, 21)},
        {"BROKERSFEE_DOLLAR_OFF", QSize(21, 21)},
        {"BROKERSFEE_PERCENT_ON", QSize(21, 21)},
        {"BROKERSFEE_PERCENT_OFF", QSize(21, 21)},
        // The chart panes' button panels in both schemes and the colour popup.
        {"CHARTING_CONTROLPANELLEFT_VDDEFAULT", QSize(16, 98)},
        {"CHARTING_CONTROLPANELRIGHT_VDDEFAULT", QSize(16, 98)},
        {"CHARTING_CONTROLPANELLEFT_WHITE", QSize(16, 98)},
        {"CHARTING_CONTROLPANELRIGHT_WHITE", QSize(16, 98)},
        {"CHARTING_DESIGNTOOLBAR", QSize(134, 73)},
        {"CHARTING_OSCILLATORHEADER", QSize(134, 26)},
        {"CHARTING_TRASH", QSize(134, 41)},
        {"CHARTING_AXISCTRL_VD", QSize(14, 30)},
        {"CHARTING_AXISCTRL_WHITE", QSize(14, 30)},
        {"CHARTING_COLOURPICKER", QSize(129, 131)},
        // The reports' options dialogs.
        {"REPORT_TRANSHISTORYOPTIONS", QSize(256, 171)},
        {"REPORT_PORTFOLIOPERFORMANCE", QSize(256, 107)},
        // The watch-list windows and the market view's column chooser button.
        {"EDITWATCHLIST_BACKGROUND", QSize(260, 330)},
        {"MANAGECHARTSETS_BACKGROUND", QSize(300, 260)},
        {"MANAGEWATCHLISTS_BACKGROUND", QSize(300, 300)},
        {"MARKET_COLUMNCONTROL", QSize(17, 17)},
        // The filter designer and the screening progress window.
        {"FILTERDESIGNER_BACKGROUND", QSize(548, 360)},
        {"PROCESSWATCHLIST_BACKGROUND", QSize(337, 120)},
        // The portfolio window's buttons.
        {"PORTFOLIO_BUY", QSize(70, 17)},             {"PORTFOLIO_SELL", QSize(70, 17)},
        {"PORTFOLIO_DIVIDEND", QSize(70, 17)},        {"PORTFOLIO_INSTALMENT", QSize(70, 17)},
        {"PORTFOLIO_CONTRIBUTE", QSize(70, 17)},      {"PORTFOLIO_EXERCISE", QSize(70, 17)},
        {"PORTFOLIO_OBALANCE", QSize(70, 17)},        {"PORTFOLIO_ALERTS", QSize(129, 16)},
        {"PORTFOLIO_DETAILS", QSize(20, 20)},         {"PORTFOLIO_NOTES", QSize(20, 20)},
        {"PORTFOLIO_MODIFYHOLDINGS", QSize(20, 20)},  {"PORTFOLIO_COLUMNCONTROL", QSize(36, 16)},
        // The help desk's tab headers and the tip-of-the-day window.
        {"HELPDESK_HELPDESK", QSize(249, 33)},        {"HELPDESK_MODULEHELP", QSize(249, 33)},
        {"HELPDESK_KNOWLEDGEBASE", QSize(249, 33)},   {"HELPDESK_TUTORIALS", QSize(249, 33)},
        {"TOTD_BACKGROUND", QSize(297, 273)},
        {"TOTD_CLOSE", QSize(41, 25)},                {"TOTD_EXCLUDE", QSize(129, 25)},
        {"BACKUP_BACKGROUND", QSize(320, 300)},
        {"RESTORE_BACKGROUND", QSize(320, 330)},
        // The symbol search.
        {"EQUITYLOOKUP_BACKGROUND", QSize(360, 330)},
        // The top toolbar's chart buttons and the options dialog.
        {"CHARTING_NOZOOM", QSize(23, 23)},           {"CHARTING_ZOOM", QSize(23, 23)},
        {"CHARTING_REVERSEZOOM", QSize(23, 23)},      {"CHARTING_CLEARZOOM", QSize(23, 23)},
        {"CHARTING_NOLABEL", QSize(23, 23)},          {"CHARTING_LABEL", QSize(23, 23)},
        {"CHARTING_LABELANDLINE", QSize(23, 23)},     {"CHARTING_CLEARPERSISTENT", QSize(23, 23)},
        {"CHARTING_VIEWDESIGN", QSize(23, 23)},       {"CHARTING_VIEWCHART", QSize(23, 23)},
        {"CHARTING_CLEAR", QSize(23, 23)},            {"CHARTING_TOOLBARDISPLAY", QSize(250, 27)},
        {"CHARTING_TOOLBARDESIGN", QSize(250, 27)},
        {"SETTINGS_BACKGROUND", QSize(520, 360)},     {"SETTINGS_TITLE_GENERAL", QSize(400, 33)},
        {"SETTINGS_TITLE_MODULES", QSize(400, 33)},   {"SETTINGS_TITLE_SYMBOLPRIORITY", QSize(400, 33)},
        {"SETTINGS_TITLE_CHARTING", QSize(400, 33)},  {"SETTINGS_TITLE_WEBCONTENT", QSize(400, 33)},
        // The stock information wizard: its window, six section titles and eleven detail panels.
        {"STOCKINFOWIZARD_BACKGROUND", QSize(480, 420)},
        {"STOCKINFO_TITLE_MENU", QSize(185, 18)},     {"STOCKINFO_TITLE_BASIC", QSize(185, 18)},
        {"STOCKINFO_TITLE_DETAILED", QSize(185, 18)}, {"STOCKINFO_TITLE_MANUALDATA", QSize(185, 18)},
        {"STOCKINFO_TITLE_ALERTS", QSize(185, 18)},   {"STOCKINFO_TITLE_NOTES", QSize(185, 18)},
        {"STOCKINFOWIZARD_SHARES_ORDPREFDEF", QSize(321, 305)},
        {"STOCKINFOWIZARD_SHARES_CONTRIBUTION", QSize(321, 305)},
        {"STOCKINFOWIZARD_OPTIONS_EQUITY", QSize(321, 305)},
        {"STOCKINFOWIZARD_OPTIONS_INDEX", QSize(321, 305)},
        {"STOCKINFOWIZARD_WARRANTS_EQUITY", QSize(321, 305)},
        {"STOCKINFOWIZARD_WARRANTS_INDEX", QSize(321, 305)},
        {"STOCKINFOWIZARD_WARRANTS_INSTALMENT", QSize(321, 305)},
        {"STOCKINFOWIZARD_WARRANTS_ENDOWMENT", QSize(321, 305)},
        {"STOCKINFOWIZARD_RIGHTS", QSize(321, 305)},
        {"STOCKINFOWIZARD_NOINFO", QSize(321, 305)},
    };
    for (const auto& picture : expected) {
        const QString name = QString::fromLatin1(picture.name);
        // A missing name ends the whole test here, as there is no picture to measure; the rows
        // after it and the closing count are then not reached. The checks below only record a
        // failure, so one run lists every wrong size up to that point.
        ASSERT_TRUE(hasSkinPicture(name)) << picture.name;
        // The size the skin gives for a name and the size of the image it draws are asked for
        // separately, so that one cannot drift from the other unnoticed.
        EXPECT_EQ(skinPictureSize(name), picture.size) << picture.name;
        // Turned into an image because single pixels are read below. An image's size counts device
        // pixels, so a picture drawn for a scaled display would fail the next check.
        const QImage image = skinPicture(name).toImage();
        EXPECT_EQ(image.size(), picture.size) << picture.name;
        // Something was drawn: more than one colour in the picture.
        std::set<QRgb> colours;
        // Every third pixel of every third row is enough to tell a drawing from a blank and keeps
        // the large pictures quick: 480 by 420 gives 160 by 140, or 22400 samples in place of
        // 201600. A 17 by 17 button still gives 6 by 6, or 36. A detail one or two pixels wide can
        // fall between the samples.
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                colours.insert(image.pixel(x, y));
        // At least five different sampled values are needed, so a flat fill (one value) or a fill
        // with a plain frame (two) fails. The values include the alpha channel, so one colour at
        // two opacities counts as two.
        EXPECT_GT(colours.size(), 4u) << picture.name;
    }
    // As every row was found above, equal counts mean that the skin holds no name outside the
    // table. A picture added without a row makes the left side one larger; the failure shows the
    // two numbers, not the name. The cast avoids comparing a signed with an unsigned number.
    EXPECT_EQ(skinPictureNames().size(), static_cast<qsizetype>(std::size(expected)));
}
