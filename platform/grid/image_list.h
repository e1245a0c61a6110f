// Image lists: numbered pictures of one size that grids (and menus) show by
// index, counted from 0. The program shares one list of 64 icons of 16 x 16
// pixels, drawn by our own code.
#pragma once

#include <QPixmap>
#include <QSize>

#include <vector>

namespace platform::grid {

class ImageList {
public:
    explicit ImageList(QSize imageSize = QSize(16, 16)) : m_size(imageSize) {}

    QSize imageSize() const { return m_size; }
    int Count() const { return static_cast<int>(m_pictures.size()); }
    // Appends a picture; it is scaled to the list's size when it differs.
    void add(const QPixmap& picture);
    // The picture at `index`; a null pixmap when there is none.
    QPixmap picture(int index) const;

private:
    QSize m_size;
    std::vector<QPixmap> m_pictures;
};

// Indexes of the shared list that the program names.
namespace icons {
constexpr int kEmpty = 0;
constexpr int kClosedFolder = 1;  // a closed group heading
constexpr int kOpenFolder = 2;    // an open group heading
constexpr int kListItem = 6;      // a small dark square: an ordinary list row
constexpr int kEmptySquare = 23;  // "nothing here" in a flag column
constexpr int kInformation = 33;  // the symbol has information
constexpr int kPortfolio = 34;    // a folder with a page
constexpr int kWatchList = 35;    // a page with binoculars
constexpr int kChartSet = 52;     // a page with a line chart
constexpr int kPriceData = 53;    // a blue dollar sign
constexpr int kMarketAsx = 62;    // the Australian flag
constexpr int kMarketNzx = 63;    // the New Zealand flag
constexpr int kCount = 64;
} // namespace icons

// The shared list of the program's 64 icons (built on first use; needs the
// application object).
const ImageList& sharedImageList();

} // namespace platform::grid
