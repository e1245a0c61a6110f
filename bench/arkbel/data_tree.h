// A folder tree like the program's data for a market of 2,000 symbols over
// ten years: 2,000 price files of 2,610 records of 49 bytes (one per weekday,
// prices on a random walk), 603 company information files of 3,290 bytes,
// and a few small settings, portfolio and watch-list files: 2,610 files,
// about 245 MiB. The same seed gives the same bytes.
#pragma once

#include <string>
#include <vector>

namespace arkbel::bench {

struct DataTreeShape {
    int priceFiles = 2000;
    int years = 10;
    int infoFiles = 603;
    unsigned seed = 2004;
};

// Writes the tree below `root` (which must exist) as `root`/Data/...; returns
// the paths of the files written, relative to `root`, in sorted order.
std::vector<std::string> writeDataTree(const std::string& root, const DataTreeShape& shape = {});

} // namespace arkbel::bench
