// The shared image list: 64 pictures of 16 x 16, the named ones drawn.
#include "platform/grid/image_list.h"

#include <gtest/gtest.h>

#include <QImage>

#include <set>

namespace {

namespace image_list_test {
using namespace platform::grid;

// A QPixmap gives no access to its pixels, so the picture is turned into a QImage before they are
// read or compared.
QImage imageOf(int index) { return sharedImageList().picture(index).toImage(); }

// An image without pixels runs no loop and counts as transparent, so this alone does not prove
// that a picture exists; the size check on each index does that.
bool fullyTransparent(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() != 0)
                return false;
    return true;
}

TEST(SharedImageList, holds_sixty_four_icons_of_sixteen_pixels)
{
    const ImageList& list = sharedImageList();
    EXPECT_EQ(list.Count(), 64);
    for (int index = 0; index < list.Count(); ++index)
        EXPECT_EQ(list.picture(index).size(), QSize(16, 16)) << index;
    // The valid indexes are 0 to 63, so 64 is the first one past the end; both bounds must give a
    // null pixmap.
    EXPECT_TRUE(list.picture(64).isNull());
    EXPECT_TRUE(list.picture(-1).isNull());
    EXPECT_TRUE(fullyTransparent(imageOf(icons::kEmpty)));
}

TEST(SharedImageList, every_named_icon_has_a_picture_of_its_own)
{
    const int named[] = {icons::kClosedFolder, icons::kOpenFolder, icons::kListItem, icons::kEmptySquare,
                         icons::kInformation, icons::kPortfolio,  icons::kWatchList, icons::kPriceData,
                         icons::kMarketAsx,   icons::kMarketNzx};
    const QImage placeholder = imageOf(3);
    std::set<QByteArray> distinct;
    for (int index : named) {
        // One common format makes the raw bytes comparable: at 4 bytes a pixel, 16 x 16 gives 1024
        // bytes with no row padding.
        const QImage image = imageOf(index).convertToFormat(QImage::Format_ARGB32);
        EXPECT_FALSE(fullyTransparent(image)) << index;
        EXPECT_NE(image, placeholder.convertToFormat(QImage::Format_ARGB32)) << index;
        distinct.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    // Two icons with equal pixels would collapse into one set entry and leave fewer than ten.
    EXPECT_EQ(distinct.size(), std::size(named));
}

TEST(ImageListOfItsOwn, scales_pictures_to_its_size)
{
    ImageList list(QSize(16, 16));
    QPixmap large(32, 32);
    large.fill(Qt::red);
    list.add(large);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.picture(0).size(), QSize(16, 16));
}

} // namespace
} // namespace image_list_test
