/*
 * Checks the skin's picture table and the painting of a dialog face. Pictures are looked up by
 * name in a table that outlasts a single call: tests add entries to it, directly or through a
 * function handed to the lookup, and then read sizes and pixels back. The dialog test paints the
 * same face twice and compares the images.
 */
#include "platform/ui/skin.h"
#include "platform/ui/skin_style.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <stdexcept>

namespace skin_test {
using namespace platform::ui;

TEST(Skin, draws_the_toolbar_tile_and_the_pictures_a_subsystem_adds_at_their_sizes)
{
    EXPECT_EQ(skinPictureSize(QStringLiteral("SKIN_TILE")), QSize(75, 27));
    // The colour is captured by value because the returned painter function runs after this call
    // has ended.
    const auto fill = [](QColor colour) {
        return [colour](QPainter& painter, const QRect& area) { painter.fillRect(area, colour); };
    };
    // The second entry reuses a taken name with another size, so replacing the tile would show
    // below as 3 x 3 instead of 75 x 27.
    addSkinPictures({{QStringLiteral("TEST_ADDED"), {QSize(12, 7), fill(Qt::red)}},
                     // A name already there keeps its picture.
                     {QStringLiteral("SKIN_TILE"), {QSize(3, 3), fill(Qt::red)}}});
    ASSERT_TRUE(hasSkinPicture(QStringLiteral("TEST_ADDED")));
    EXPECT_EQ(skinPicture(QStringLiteral("TEST_ADDED")).toImage().size(), QSize(12, 7));
    EXPECT_EQ(skinPicture(QStringLiteral("TEST_ADDED")).toImage().pixelColor(5, 3), QColor(Qt::red));
    EXPECT_EQ(skinPicture(QStringLiteral("SKIN_TILE")).size(), QSize(75, 27));
    EXPECT_TRUE(skinPictureNames().contains(QStringLiteral("TEST_ADDED")));
}

namespace {

platform::ui::SkinPictureTable onDemandPictures()
{
    return {{QStringLiteral("TEST_ON_DEMAND"),
             {QSize(9, 4), [](QPainter& painter, const QRect& area) { painter.fillRect(area, Qt::blue); }}}};
}

} // namespace

TEST(Skin, a_subsystem_picture_is_added_when_first_asked_for_and_then_kept)
{
    // Holds only while no other test in the program adds this name.
    EXPECT_FALSE(hasSkinPicture(QStringLiteral("TEST_ON_DEMAND")));
    const QPixmap first = skinPicture(QStringLiteral("TEST_ON_DEMAND"), &onDemandPictures);
    EXPECT_EQ(first.size(), QSize(9, 4));
    EXPECT_TRUE(hasSkinPicture(QStringLiteral("TEST_ON_DEMAND")));
    // No table function is passed this time, so the picture must come from what the first call
    // stored; an equal cache key means the same pixmap, not one painted again.
    EXPECT_EQ(skinPicture(QStringLiteral("TEST_ON_DEMAND")).cacheKey(), first.cacheKey());
    // A table function that lacks the name does not soften the error.
    EXPECT_THROW(skinPicture(QStringLiteral("NO_SUCH_PICTURE"), &onDemandPictures), std::invalid_argument);
}

TEST(Skin, the_toolbar_tile_is_the_same_in_every_column_so_tiles_join_without_a_seam)
{
    const QImage tile = skinPicture(QStringLiteral("SKIN_TILE")).toImage();
    for (int x = 1; x < tile.width(); ++x)
        for (int y = 0; y < tile.height(); ++y)
            ASSERT_EQ(tile.pixel(x, y), tile.pixel(0, y)) << x << "," << y;
}

TEST(Skin, an_unknown_name_is_an_error)
{
    EXPECT_FALSE(hasSkinPicture(QStringLiteral("NO_SUCH_PICTURE")));
    EXPECT_THROW(skinPicture(QStringLiteral("NO_SUCH_PICTURE")), std::invalid_argument);
    EXPECT_THROW(skinPictureSize(QStringLiteral("NO_SUCH_PICTURE")), std::invalid_argument);
}

namespace {

QImage paintedFace(const skin::DialogFace& face)
{
    // A new QImage has undefined pixels; without the fill two paintings could differ where nothing
    // was drawn.
    QImage image(QSize(320, 120), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    skin::paintDialogFace(painter, image.rect(), face);
    return image;
}

} // namespace

TEST(DialogFace, a_close_box_at_the_left_of_the_title_band_leaves_the_whole_title_right_of_it)
{
    const QRect closeBox(6, 6, 18, 18);
    skin::DialogFace face{QStringLiteral("Restoration Wizard"), 30, 90, {skin::button(closeBox, QStringLiteral("x"))}};
    // Only the title differs between the two paintings, so the first differing column is where the
    // title starts.
    const QImage titled = paintedFace(face);
    face.title.clear();
    const QImage untitled = paintedFace(face);
    // The image width, 320, stands for "no difference found"; the outer loop also runs only while
    // it holds, since the break leaves just the inner one.
    int firstTitleColumn = titled.width();
    for (int x = 0; x < titled.width() && firstTitleColumn == titled.width(); ++x)
        for (int y = 0; y < 30; ++y)
            if (titled.pixel(x, y) != untitled.pixel(x, y)) {
                firstTitleColumn = x;
                break;
            }
    ASSERT_LT(firstTitleColumn, titled.width()) << "no title painted";
    // QRect::right() is 6 + 18 - 1 = 23, so the title may start at column 26 at the earliest.
    EXPECT_GT(firstTitleColumn, closeBox.right() + 2) << "the title runs under the close box";
}
} // namespace skin_test
