// libFuzzer entry point: every input is opened and extracted as an archive.
#include "tests/arkbel/fuzz/exercise_archive.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string workFolder = [] {
        char pattern[] = "/tmp/arkbel-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made)
            std::abort();
        return std::string(made);
    }();
    arkbel::fuzz::exerciseArchive(data, size, workFolder);
    return 0;
}
