/*
 * Turns disk paths into stored names and stored names back into checked folders and a file name.
 * Extraction splits a name at both kinds of separator, refuses it or accepts it, and only then
 * drops the empty and "." folders. Nothing here touches the disk.
 */
#include "arkbel/entry_path.h"

namespace arkbel {
namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

std::vector<std::string> splitComponents(const std::string& name)
{
    // Starting with one empty part keeps back() valid; "a//b/" gives "a", "", "b", "".
    std::vector<std::string> parts(1);
    for (char c : name) {
        if (isSeparator(c))
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// A component that may name a file or folder below the target.
bool isSafeComponent(const std::string& part)
{
    return !part.empty() && part != "." && part != ".." && part.find(':') == std::string::npos;
}

// The whole name stays below the target: relative, no drive, no colon, no "..".
bool isSafeRelativeName(const std::string& name)
{
    if (name.empty() || isSeparator(name.front()))
        return false;
    // Empty and "." parts pass here because folderComponents leaves them out later.
    for (const std::string& part : splitComponents(name)) {
        if (part == ".." || part.find(':') != std::string::npos)
            return false;
    }
    return true;
}

// Folder components of a checked name, leaving out empty and "." ones.
std::vector<std::string> folderComponents(const std::vector<std::string>& parts, std::size_t count)
{
    std::vector<std::string> folders;
    for (std::size_t i = 0; i < count; ++i) {
        if (!parts[i].empty() && parts[i] != ".")
            folders.push_back(parts[i]);
    }
    return folders;
}

} // namespace

std::string storedNameFor(const std::string& diskPath, bool fullPath, bool folder)
{
    std::string path = diskPath;
    // Stops at one character so that the root "/" survives.
    while (folder && path.size() > 1 && path.back() == '/')
        path.pop_back();
    const auto slash = path.rfind('/');
    // Without the full path, folder "/home/x/" is now "/home/x" and becomes "x/" below.
    std::string stored = fullPath || slash == std::string::npos || path.size() == 1 ? path : path.substr(slash + 1);
    if (folder && (stored.empty() || stored.back() != '/'))
        stored += '/';
    return stored;
}

bool isDirectoryName(const std::string& storedName)
{
    return !storedName.empty() && isSeparator(storedName.back());
}

ZipStatus resolveExtractTarget(const std::string& storedName, bool fullPath, ExtractTarget& target)
{
    // Cleared first, so a refused name leaves no folders or file name behind.
    target = {};
    const std::vector<std::string> parts = splitComponents(storedName);
    if (isDirectoryName(storedName)) {
        if (!isSafeRelativeName(storedName))
            return ZipError::InvalidPath;
        // The trailing separator left an empty last part, which is dropped here with the others.
        target.folders = folderComponents(parts, parts.size());
        return ZipStatus::success(); // "./" names the target folder itself
    }
    // Checked in both modes; without fullPath, "../a.txt" passes and yields just "a.txt".
    if (!isSafeComponent(parts.back()))
        return ZipError::InvalidPath;
    if (fullPath) {
        if (!isSafeRelativeName(storedName))
            return ZipError::InvalidPath;
        target.folders = folderComponents(parts, parts.size() - 1);
    }
    target.fileName = parts.back();
    return ZipStatus::success();
}

std::string joinPath(const std::string& folder, const std::string& relative)
{
    // Adding a "/" to an empty folder would make the relative path absolute.
    if (folder.empty())
        return relative;
    return folder.back() == '/' ? folder + relative : folder + "/" + relative;
}

} // namespace arkbel
