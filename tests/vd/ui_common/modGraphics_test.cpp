/*
 * Pins where the skin's frames and tiles go, first as plain data and then as pixels. borderCopies
 * and tilePositions return positions that can be compared without a window, while Border_Object
 * and Tile_ResPicture draw on a form whose surface is read back. The drawing tests run on
 * InterfaceTest, whose main window sets the screen width and whose reporter turns a fatal error
 * into an exception. The picture sizes checked in between matter to both halves, since the right
 * and lower pieces are placed by subtracting their own size from the frame's far side.
 */
#include "vd/ui_common/modGraphics.h"

#include "interface_fixture.h"
#include "platform/ui/form.h"
#include "platform/ui/skin.h"
#include "platform/ui/skin_style.h"
#include "tests/support/printers.h"
#include "vd/core/fatal_error.h"
#include "vd/ui_common/border_pictures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>

#include <stdexcept>
#include <string>
#include <vector>

namespace modGraphics_test {
using namespace vd;
using vd::modGraphics::borderCopies;
using vd::modGraphics::PictureCopy;
using platform::ui::Form;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Copies as "picture x,y" texts.
std::vector<std::string> placed(const std::vector<PictureCopy>& copies, const QString& only = QString())
{
    // Keeps the order of the copies, which the tests compare too, because a later copy is drawn
    // over an earlier one. An empty filter lets every picture through.
    std::vector<std::string> texts;
    for (const auto& copy : copies) {
        if (only.isEmpty() || copy.picture == only)
            texts.push_back(
                QStringLiteral("%1 %2,%3").arg(copy.picture).arg(copy.at.x()).arg(copy.at.y()).toStdString());
    }
    return texts;
}

std::vector<int> lefts(const std::vector<PictureCopy>& copies, const QString& picture)
{
    // Repeated values stay in the list. The pieces of a side edge all share one x, so the size of
    // the result still counts them.
    std::vector<int> xs;
    for (const auto& copy : copies) {
        if (copy.picture == picture)
            xs.push_back(copy.at.x());
    }
    return xs;
}

using Drawing = InterfaceTest;

} // namespace

TEST(BorderCopies, frame_a_pane_with_corners_first_then_edge_pieces)
{
    const auto copies = borderCopies(QStringLiteral("VIEW_frmPortfolio"), QStringLiteral("lstPV"),
                                     QRect(100, 50, 300, 200));
    // The frame reaches 5 pixels out at the left and top, 13 at the right and 17 at the bottom.
    // This control ends at x 400 and y 250, so the right corners start at 400 + 13 - 110 = 303 and
    // the lower ones at 250 + 17 - 100 = 167. The right edge starts at 413 - 14 = 399 and the
    // bottom edge at 267 - 18 = 249, each one pixel inside the control.
    EXPECT_THAT(placed(copies), ElementsAreArray(std::vector<std::string>{
                                    "picBorderTopLeft 95,45", "picBorderTopRight 303,45",
                                    "picBorderBottomLeft 95,167", "picBorderBottomRight 303,167",
                                    "picBorderTop 100,45", "picBorderTop 190,45", "picBorderTop 280,45",
                                    "picBorderBottom 100,249", "picBorderBottom 190,249", "picBorderBottom 280,249",
                                    "picBorderLeft 95,50", "picBorderLeft 95,130",
                                    "picBorderRight 399,50", "picBorderRight 399,130"}));
    // The first copy is a corner and the last a piece of the right edge, so these two sizes also
    // hold the order: corners go down first and the edges over them.
    EXPECT_EQ(copies.front().size, QSize(110, 100));
    EXPECT_EQ(copies.back().size, QSize(14, 80));
}

TEST(BorderCopies, edge_pieces_stop_a_whole_piece_before_the_far_side)
{
    // A piece is placed while its start is less than the control's far side minus one piece. Width
    // 91 gives the limit 10 + 91 - 90 = 11, so one piece goes at 10; width 90 gives 10, and none
    // does. Down the sides, height 161 gives 20 + 161 - 80 = 101, so pieces start at 20 and 100,
    // while height 160 stops after the first.
    const struct {
        int width;
        int height;
        std::vector<int> topLefts;
        std::size_t sidePieces;
    } cases[] = {
        {90, 80, {}, 0},          // the corners alone frame a small control
        {91, 81, {10}, 1},
        {270, 160, {10, 100}, 1}, // 190 is not less than 10 + 270 - 90
        {271, 161, {10, 100, 190}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const auto copies = borderCopies(QStringLiteral("VIEW_frmMarket"), QStringLiteral("lstMarket"),
                                         QRect(10, 20, c.width, c.height));
        EXPECT_EQ(lefts(copies, QStringLiteral("picBorderTop")), c.topLefts);
        EXPECT_EQ(lefts(copies, QStringLiteral("picBorderBottom")), c.topLefts);
        EXPECT_EQ(lefts(copies, QStringLiteral("picBorderLeft")).size(), c.sidePieces);
        EXPECT_EQ(lefts(copies, QStringLiteral("picBorderRight")).size(), c.sidePieces);
    }
}

TEST(BorderCopies, the_menu_and_the_status_strips_have_frames_of_their_own)
{
    const QRect control(100, 50, 200, 120);
    // On the pop-up menu every control gets the menu frame, whatever its name.
    const auto menu = borderCopies(QStringLiteral("CD_frmMenu"), QStringLiteral("picStatus"), control);
    // The menu frame is 4 pixels wide on all four sides. The control ends at x 300 and y 170, so
    // the right corners start at 304 - 48 = 256 and the lower ones at 174 - 14 = 160. The stop
    // rule is the same as for panes: top pieces start below 300 - 39 = 261, the last at 256, and
    // side pieces below 170 - 8 = 162, the last of fourteen at 154.
    EXPECT_THAT(placed(menu), ElementsAreArray(std::vector<std::string>{
                                  "picMenuBorderTopLeft 96,46", "picMenuBorderTopRight 256,46",
                                  "picMenuBorderBottomLeft 96,160", "picMenuBorderBottomRight 256,160",
                                  "picMenuBorderTop 100,46", "picMenuBorderTop 139,46", "picMenuBorderTop 178,46",
                                  "picMenuBorderTop 217,46", "picMenuBorderTop 256,46",
                                  "picMenuBorderBottom 100,170", "picMenuBorderBottom 139,170",
                                  "picMenuBorderBottom 178,170", "picMenuBorderBottom 217,170",
                                  "picMenuBorderBottom 256,170", "picMenuBorderLeft 96,50",
                                  "picMenuBorderLeft 96,58", "picMenuBorderLeft 96,66", "picMenuBorderLeft 96,74",
                                  "picMenuBorderLeft 96,82", "picMenuBorderLeft 96,90", "picMenuBorderLeft 96,98",
                                  "picMenuBorderLeft 96,106", "picMenuBorderLeft 96,114",
                                  "picMenuBorderLeft 96,122", "picMenuBorderLeft 96,130",
                                  "picMenuBorderLeft 96,138", "picMenuBorderLeft 96,146",
                                  "picMenuBorderLeft 96,154", "picMenuBorderRight 300,50",
                                  "picMenuBorderRight 300,58", "picMenuBorderRight 300,66",
                                  "picMenuBorderRight 300,74", "picMenuBorderRight 300,82",
                                  "picMenuBorderRight 300,90", "picMenuBorderRight 300,98",
                                  "picMenuBorderRight 300,106", "picMenuBorderRight 300,114",
                                  "picMenuBorderRight 300,122", "picMenuBorderRight 300,130",
                                  "picMenuBorderRight 300,138", "picMenuBorderRight 300,146",
                                  "picMenuBorderRight 300,154"}));

    // The status strips: the two ends, then the middle pieces, which overwrite the ends.
    const auto web = borderCopies(QStringLiteral("VIEW_frmWeb"), QStringLiteral("picStatus"), control);
    // The right end finishes 12 pixels beyond the control, at 312, so it starts at 312 - 153 =
    // 159. Middle pieces, 63 wide, start below 300 - 63 = 237, which gives 100, 163 and 226.
    EXPECT_THAT(placed(web), ElementsAre("picBorderStatusLeft 96,46", "picBorderStatusRight 159,46",
                                         "picBorderStatusMiddle 100,46", "picBorderStatusMiddle 163,46",
                                         "picBorderStatusMiddle 226,46"));
    EXPECT_EQ(web[1].size, QSize(153, 69));
    const auto market = borderCopies(QStringLiteral("VIEW_frmMarket"), QStringLiteral("picStatus"), control);
    // The same rules with smaller pictures: the right end starts at 312 - 68 = 244, and the 45
    // wide middle pieces start below 255, the last at 235.
    EXPECT_THAT(placed(market), ElementsAre("picBorderMarketStatusLeft 96,46", "picBorderMarketStatusRight 244,46",
                                            "picBorderMarketStatusMiddle 100,46",
                                            "picBorderMarketStatusMiddle 145,46",
                                            "picBorderMarketStatusMiddle 190,46",
                                            "picBorderMarketStatusMiddle 235,46"));

    // A status strip anywhere else is framed as a pane.
    const auto elsewhere = borderCopies(QStringLiteral("VIEW_frmCharting"), QStringLiteral("picStatus"), control);
    // One corner is enough to tell the frames apart: a pane's corner lies 5 pixels out, a strip's
    // end 4.
    EXPECT_THAT(placed(elsewhere, QStringLiteral("picBorderTopLeft")), ElementsAre("picBorderTopLeft 95,45"));
}

TEST(BorderCopies, a_coordinate_beyond_sixteen_bits_is_an_error)
{
    // 40000 is more than 32767, the largest signed 16-bit value. The rectangle on the next line is
    // accepted: its far side adds up to exactly 32767, and a negative left is within range.
    EXPECT_THROW(borderCopies(QString(), QString(), QRect(40000, 0, 100, 100)), std::overflow_error);
    EXPECT_NO_THROW(borderCopies(QString(), QString(), QRect(-20, 32767 - 100, 100, 100)));
}

TEST(TilePositions, place_a_tile_every_tile_width_less_one_pixel)
{
    // Widths and positions are in twips, 15 to a pixel, while the tile width is in pixels. One
    // step is (75 - 1) * 15 = 1110, and 15360 twips are 1024 pixels. The fourteenth tile starts at
    // 13 * 1110 = 14430; a fifteenth would start at 15540, past the end.
    const auto positions = modGraphics::tilePositions(15360, 75, 15);
    ASSERT_EQ(positions.size(), 14u);
    EXPECT_EQ(positions[0], 0);
    EXPECT_EQ(positions[1], 1110);
    EXPECT_EQ(positions[2], 2220);
    EXPECT_EQ(positions.back(), 14430); // pixel 962
    EXPECT_TRUE(modGraphics::tilePositions(0, 75, 15).empty());
    // 1110 is still less than 1111, so a second tile starts for the one twip that is left.
    EXPECT_EQ(modGraphics::tilePositions(1111, 75, 15).size(), 2u);
    // A tile one pixel wide would never advance.
    EXPECT_THROW(modGraphics::tilePositions(100, 1, 15), std::invalid_argument);
}

TEST(BorderPictures, every_frame_picture_exists_at_its_bitmap_size)
{
    const struct {
        const char* name;
        QSize size;
    } pictures[] = {
        {"picBorderTopLeft", {110, 100}},      {"picBorderTopRight", {110, 100}},
        {"picBorderBottomLeft", {110, 100}},   {"picBorderBottomRight", {110, 100}},
        {"picBorderTop", {90, 6}},             {"picBorderBottom", {90, 18}},
        {"picBorderLeft", {6, 80}},            {"picBorderRight", {14, 80}},
        {"picMenuBorderTopLeft", {48, 14}},    {"picMenuBorderTopRight", {48, 14}},
        {"picMenuBorderBottomLeft", {48, 14}}, {"picMenuBorderBottomRight", {48, 14}},
        {"picMenuBorderTop", {39, 4}},         {"picMenuBorderBottom", {39, 4}},
        {"picMenuBorderLeft", {4, 8}},         {"picMenuBorderRight", {4, 8}},
        {"picBorderStatusLeft", {149, 70}},    {"picBorderStatusRight", {153, 69}},
        {"picBorderStatusMiddle", {63, 70}},   {"picBorderMarketStatusLeft", {68, 37}},
        {"picBorderMarketStatusRight", {68, 37}}, {"picBorderMarketStatusMiddle", {45, 37}},
    };
    for (const auto& picture : pictures) {
        // The picture and its separately reported size must agree, or pieces placed by the one
        // would not meet when drawn with the other.
        EXPECT_EQ(borderPicture(QString::fromLatin1(picture.name)).size(), picture.size) << picture.name;
        EXPECT_EQ(borderPictureSize(QString::fromLatin1(picture.name)), picture.size) << picture.name;
    }
    // Fails when a frame picture is added without a row in the table above, so that none goes
    // unchecked.
    EXPECT_EQ(borderPictureNames().size(), static_cast<qsizetype>(std::size(pictures)));
    EXPECT_THROW(borderPicture(QStringLiteral("picBorderNone")), std::invalid_argument);
}

// The pieces must join into one continuous frame around a control of any
// size, exactly as if the frame had been drawn whole around it. (Below 97 x 83
// pixels the corner pictures overlap one another's rings, as the frame's
// geometry has it.)
TEST_F(Drawing, Border_Object_draws_the_same_frame_as_one_drawn_whole)
{
    // The right corners start width - 97 pixels from the control's left side and the lower ones
    // height - 83 from its top. At 97 and 83 they begin exactly at the control's own edge, so the
    // last two sizes try the smallest width and the smallest height at which corners keep clear of
    // the opposite ring.
    for (const QSize size : {QSize(333, 211), QSize(400, 83), QSize(97, 300)}) {
        SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
        Form form(QStringLiteral("VIEW_frmPortfolio"), Form::Placement::Hosted);
        // With the control at 20,20, this leaves 40 pixels to the right and below, more than the
        // frame's 13 and 17, so every pixel read later lies on the surface.
        form.resize(size + QSize(60, 60));
        QLabel control(&form);
        control.setObjectName(QStringLiteral("lstPV"));
        control.setGeometry(QRect(QPoint(20, 20), size));
        modGraphics::Border_Object(form, control);

        QImage whole(form.size(), QImage::Format_RGB32);
        platform::ui::skin::paintFrame(whole, control.geometry(), {5, 8});
        const QImage drawn = form.drawingSurface();
        const QRect frame = control.geometry().adjusted(-5, -5, 13, 17);
        int mismatches = 0;
        for (int y = frame.top(); y <= frame.bottom(); ++y) {
            for (int x = frame.left(); x <= frame.right(); ++x) {
                // Pixels under the control are left out, because the right and bottom pieces reach
                // one pixel into it and the control covers them anyway.
                if (!control.geometry().contains(x, y) && drawn.pixel(x, y) != whole.pixel(x, y))
                    ++mismatches;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST_F(Drawing, Border_Object_reports_a_fault_as_fatal)
{
    Form form(QStringLiteral("VIEW_frmMarket"), Form::Placement::Hosted);
    QLabel control(&form);
    // The same x that makes borderCopies throw std::overflow_error. Here it has to arrive as a
    // fatal report naming Border_Object; a bare overflow_error would pass the catch below and fail
    // the test.
    control.setGeometry(40000, 0, 100, 100);
    try {
        modGraphics::Border_Object(form, control);
        ADD_FAILURE() << "no fault reported";
    } catch (const vd::FatalError& error) {
        EXPECT_EQ(error.module(), "modGraphics");
        EXPECT_EQ(error.procedure(), "Border_Object");
    }
}

TEST_F(Drawing, Tile_ResPicture_covers_the_form_or_the_screen_width)
{
    const QImage tile = platform::ui::skinPicture(QStringLiteral("SKIN_TILE")).toImage();
    Form toolbar(QStringLiteral("TOOLBAR_frmTop"), Form::Placement::Hosted);
    toolbar.resize(500, 27);
    modGraphics::Tile_ResPicture(toolbar, QStringLiteral("SKIN_TILE"), 75, 27, true);
    QImage drawn = toolbar.drawingSurface();
    // Every pixel along row 13 is compared with the tile's first column, so a gap between two
    // tiles shows at once. This holds only for a tile of one colour along that row.
    for (int x = 0; x < 500; ++x)
        ASSERT_EQ(drawn.pixel(x, 13), tile.pixel(0, 13)) << x;

    // By the screen's width (1024 pixels), the last tile starts at pixel 962
    // even on a wider form.
    toolbar.Cls();
    toolbar.resize(1200, 27);
    modGraphics::Tile_ResPicture(toolbar, QStringLiteral("SKIN_TILE"), 75, 27, false);
    drawn = toolbar.drawingSurface();
    // The last tile covers pixels 962 to 1036, running past the screen's edge at 1024. Pixel 1037
    // must still be transparent, although the form goes on to 1199.
    EXPECT_EQ(drawn.pixel(1036, 13), tile.pixel(0, 13));
    EXPECT_EQ(drawn.pixelColor(1037, 13).alpha(), 0);

    EXPECT_THROW(modGraphics::Tile_ResPicture(toolbar, QStringLiteral("NO_SUCH_TILE"), 75, 27, true),
                 std::invalid_argument);
}
} // namespace modGraphics_test
