// Our stand-in for the system registry: a hierarchical store of keys and
// typed values under the roots HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT,
// shared by the main program, the launcher, the downloader and the libraries'
// self-registration. The functions keep the shape and return codes of the
// platform's registry functions so that callers read the same way.
//
// The store lives in one text file (see registryFilePath()), which every
// process reads and changes: a read sees what other processes wrote before
// it, and a change is saved at once, under a file lock, by replacing the file
// atomically. A damaged file is moved aside (".bad") and the store starts
// empty. The functions may be called from any thread.
//
// Text values (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) travel as bytes: the text
// in UTF-8 followed by a terminating zero byte (REG_MULTI_SZ: each string
// followed by a zero, and one more zero at the end). REG_DWORD is four bytes,
// little-endian.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace platform::registry {

using LONG = std::int32_t;
using DWORD = std::uint32_t;
using REGSAM = std::uint32_t;

struct KeyHandle;              // opaque
using HKEY = KeyHandle*;

// The predefined roots. They are always open; closing one does nothing.
extern const HKEY HKEY_CLASSES_ROOT;
extern const HKEY HKEY_LOCAL_MACHINE;

// Return codes.
constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;     // no such key or value
constexpr LONG ERROR_ACCESS_DENIED = 5;      // the handle was opened without the access needed
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr LONG ERROR_NO_MORE_ITEMS = 259;
constexpr LONG ERROR_CANTWRITE = 1013;       // the store's file could not be written; nothing changed
constexpr LONG ERROR_KEY_DELETED = 1018;     // the handle's key was deleted (perhaps by another process)

// Value types.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;

// Access rights.
constexpr REGSAM KEY_QUERY_VALUE = 0x0001;        // RegQueryValueEx, RegEnumValue, RegQueryInfoKey
constexpr REGSAM KEY_SET_VALUE = 0x0002;          // RegSetValueEx, RegDeleteValue, RegDeleteTree
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;     // RegCreateKeyEx when it has to create a key
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008; // RegEnumKey
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_CREATE_LINK = 0x0020;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Dispositions reported by RegCreateKeyEx.
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Key paths are relative to `key`, parts separated by "\" (empty parts are
// ignored, so a trailing "\" does no harm); names are compared without regard
// to case and kept as first written. An empty value name is the key's default
// value. Names may not contain a zero, a carriage return or a line feed
// (ERROR_INVALID_PARAMETER). A handle names its key by path: when another
// process deletes the key, calls on the handle give ERROR_KEY_DELETED.
// `options` is not used.
LONG RegOpenKeyEx(HKEY key, const QString& subKey, DWORD options, REGSAM access, HKEY* result);
// Opens the key, creating it and every missing key on its path.
LONG RegCreateKeyEx(HKEY key, const QString& subKey, REGSAM access, HKEY* result, DWORD* disposition = nullptr);
LONG RegCloseKey(HKEY key);

// With `data` null only the type and size are reported. With a buffer, at
// most `*size` bytes are copied; when the value is larger the call fails
// with ERROR_MORE_DATA and `*size` holds the size needed.
LONG RegQueryValueEx(HKEY key, const QString& valueName, DWORD* type, unsigned char* data, DWORD* size);
LONG RegSetValueEx(HKEY key, const QString& valueName, DWORD type, const unsigned char* data, DWORD size);
LONG RegDeleteValue(HKEY key, const QString& valueName);
// Writes the store's file anew with all it holds, so that a program learns
// before it relies on a change whether the file can take one:
// ERROR_CANTWRITE when it cannot be saved.
LONG RegFlushKey(HKEY key);
// Deletes the key at `subKey` (the key itself when empty) with all it holds.
// A root cannot be deleted: deleting it empties it.
LONG RegDeleteTree(HKEY key, const QString& subKey);

// Counts and longest name lengths (in characters, without a terminator);
// `maxValueLength` is the size in bytes of the largest value. Any output may
// be null.
LONG RegQueryInfoKey(HKEY key, DWORD* subKeys, DWORD* maxSubKeyLength, DWORD* values, DWORD* maxValueNameLength,
                     DWORD* maxValueLength);
// Sub-keys and values are enumerated in the order of their creation;
// past the end the calls return ERROR_NO_MORE_ITEMS. In RegEnumValue any
// output may be null.
LONG RegEnumKey(HKEY key, DWORD index, QString* name);
LONG RegEnumValue(HKEY key, DWORD index, QString* name, DWORD* type, QByteArray* data);

// One value of a write of several values together: the key below the
// handle's key (created with every missing key on its path), the value's
// name, type and bytes.
struct ValueWrite {
    QString keyPath;
    QString valueName;
    DWORD type = REG_SZ;
    QByteArray data;
};
// Stores every value of `writes` in one change of the store, saved once:
// they reach the file together or not at all, so a process killed meanwhile
// leaves all of them or none. Needs KEY_SET_VALUE and KEY_CREATE_SUB_KEY on
// `key`. ERROR_CANTWRITE when the file could not be written (nothing
// changed); ERROR_INVALID_PARAMETER, with nothing stored, when a name is not
// valid.
LONG RegSetValuesTogether(HKEY key, const std::vector<ValueWrite>& writes);

// Convenience for our own callers: encode and decode the byte form of text.
QByteArray textValueBytes(const QString& text);
QString textFromValueBytes(const QByteArray& bytes); // cut at the first zero byte

// The store's file: the environment variable VENDREL_REGISTRY when set, else
// $XDG_CONFIG_HOME/Pemrick/registry.reg (XDG_CONFIG_HOME defaults to
// ~/.config). It is looked up at every call.
QString registryFilePath();

// The messages about damaged store files set aside since the last call, each
// naming the copy kept, for the program to show to the user.
QStringList takeDamageReports();

// Why the latest save of the store's file that failed in this process
// failed, in the system's words ("No space left on device"); empty when
// none has failed.
QString lastSaveFailure();

// Removes the temporary copy that a save stopped by a kill or a power cut
// left beside the store's file. Done under the file's lock, so that another
// process's save under way is never touched; a program calls it once as it
// starts.
void removeInterruptedSave();

} // namespace platform::registry
