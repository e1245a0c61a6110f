// Folders below the installation that the programs empty, stage into or
// journal into. Someone who can write in the data folders could plant a
// symbolic link there; a folder is therefore used only when every folder
// from the installation down to it is a real folder (no link) that this user
// owns, and emptying one removes links instead of following them.
#pragma once

#include <QString>

#include <optional>

namespace vd::guarded_folder {

// Creates `folder` and the missing folders above it, up to `base` (the
// installation folder, which itself is trusted), never through a link.
// Nothing when `folder` is fit for use; else the reason it is refused.
std::optional<QString> prepare(const QString& base, const QString& folder);

// Removes everything inside `folder`: a link is removed, never followed, and
// a subfolder is emptied through its own entries. A `folder` that is itself a
// link is left alone. True when everything went.
bool empty(const QString& folder);

// Empties `folder` as above and removes it.
bool remove(const QString& folder);

} // namespace vd::guarded_folder
