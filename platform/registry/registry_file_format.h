// The registry store's file: text in the registry editor's export format,
// UTF-8 without byte-order mark, lines ending in "\n":
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Pemrick\Vendrel\Settings\General]
//   "DefaultStartupView"="0"
//   "Count"=dword:0000002a
//   "Blob"=hex:01,02,ff
//   "Path"=hex(2):25,48,4f,4d,45,25,00
//   @="the key's default value"
//
// Every key has a section of its own, written before its sub-keys, so the
// order of creation of keys and values survives a save and a load. A REG_SZ
// value is written as "text" when that gives back exactly its bytes, and as
// hex(1): otherwise (an embedded zero, a line break, no terminating zero).
// The second line and the last are comments that tell a whole file from
// one cut short (see readRegistryFile).
#pragma once

#include "platform/registry/registry_tree.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform::registry::detail {

QByteArray writeRegistryFile(const RegistryTree& tree);

// The tree written in `contents`; nothing when the text is damaged (then
// `error` says where and why). A file cut short at any byte counts as
// damaged: one written here announces on its second line the end line it
// ends with; an older one without it must hold a key and end in a line end.
// An empty file is damaged too.
std::optional<RegistryTree> readRegistryFile(const QByteArray& contents, QString* error);

} // namespace platform::registry::detail
