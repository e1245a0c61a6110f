// Runs arbitrary bytes through the zip engine as an archive: open, list,
// extract every entry to a folder, a string and a stream, remove an entry and
// write the directory back. Used by the fuzz target and, on the kept corpus,
// by the test suite. Traps when anything is written outside the work folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace arkbel::fuzz {

// `workFolder` must exist and be empty; it is emptied again afterwards.
void exerciseArchive(const std::uint8_t* data, std::size_t size, const std::string& workFolder);

} // namespace arkbel::fuzz
