// libFuzzer entry point: every input is opened and extracted as an archive.
#include "tests/arkbel/fuzz/exercise_archive.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// The run's work folder, removed again when the fuzzer exits.
struct WorkFolder {
    std::string path;
    WorkFolder()
    {
        char pattern[] = "/tmp/arkbel-fuzz-XXXXXX";
        if (!mkdtemp(pattern))
            std::abort();
        path = pattern;
    }
    ~WorkFolder() { ::rmdir(path.c_str()); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const WorkFolder workFolder;
    arkbel::fuzz::exerciseArchive(data, size, workFolder.path);
    return 0;
}
