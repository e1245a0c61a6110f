// A second object holding the header's inline variables: still one symbol.
#include "vd/lib/globals.h"

namespace fixture {

int useHeader()
{
    return ++g_inlineCount + static_cast<int>(kHeaderSizes.size()) + header::pick();
}

} // namespace fixture
