// A folder tree like the program's data: 2,000 price files of 50 to 130 KB
// (49-byte price records, one per weekday, prices on a random walk), 500
// company information files of 3,290 bytes, and a few small settings,
// portfolio and watch-list files. The same seed gives the same bytes.
#pragma once

#include <string>
#include <vector>

namespace arkbel::bench {

struct DataTreeShape {
    int priceFiles = 2000;
    int infoFiles = 500;
    unsigned seed = 2004;
};

// Writes the tree below `root` (which must exist) as `root`/Data/...; returns
// the paths of the files written, relative to `root`, in sorted order.
std::vector<std::string> writeDataTree(const std::string& root, const DataTreeShape& shape = {});

} // namespace arkbel::bench
