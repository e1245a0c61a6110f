/*
 * Offers registry calls in the Windows style over a key tree held by a single store. A call first
 * turns its handle into a copied KeyHandle and checks the access bits, then runs a callback on the
 * tree through the store's read or change function, where the handle's path is looked up anew.
 * Change callbacks return a result code together with a flag that tells whether the tree changed.
 * Handles come from opening or creating a key and must be closed once; the two predefined roots
 * are static objects and need no closing.
 */
#include "platform/registry/registry.h"

#include "platform/registry/registry_store.h"
#include "platform/registry/registry_tree.h"

#include <QDir>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_set>

namespace platform::registry {

using detail::ChangeResult;
using detail::RegistryKey;
using detail::RegistryStore;
using detail::RegistryTree;
using detail::Root;

// An open key: its root and the path of names below it. The handle names
// its key by path, so it stays meaningful across reloads of the store.
struct KeyHandle {
    // Because the path is resolved on each call, a handle whose key was deleted gives
    // ERROR_KEY_DELETED, but works again once a key with the same path exists.
    Root root;
    QStringList path;
    REGSAM access;
};

namespace {

// The two roots are static and never enter the set of open handles; lookup and RegCloseKey
// recognise them by address.
KeyHandle localMachineRoot{Root::LocalMachine, {}, KEY_ALL_ACCESS};
KeyHandle classesRoot{Root::ClassesRoot, {}, KEY_ALL_ACCESS};

// The handles given out and not yet closed, so that a stale or doubly
// closed handle is refused instead of being used.
class OpenHandles {
public:
    // The set's entry owns the new object until `close` deletes it.
    HKEY add(Root root, QStringList path, REGSAM access)
    {
        auto* handle = new KeyHandle{root, std::move(path), access};
        std::lock_guard guard(m_mutex);
        m_handles.insert(handle);
        return handle;
    }
    bool close(HKEY key)
    {
        std::lock_guard guard(m_mutex);
        // Erasing first decides who may delete: a second close of the same handle finds nothing
        // and returns false without touching the freed object.
        if (m_handles.erase(key) == 0)
            return false;
        delete key;
        return true;
    }
    // A copy of the handle's state, or false when the handle is not open.
    bool lookup(HKEY key, KeyHandle* state)
    {
        // The predefined roots are constant and not in the set, so they are answered before the
        // lock is taken.
        if (key == &localMachineRoot || key == &classesRoot) {
            *state = *key;
            return true;
        }
        std::lock_guard guard(m_mutex);
        // The pointer is only compared until it is known to be in the set. The copy is made under
        // the lock, so a close on another thread cannot free the object halfway; callers then work
        // on the copy.
        if (key == nullptr || !m_handles.contains(key))
            return false;
        *state = *key;
        return true;
    }

private:
    std::mutex m_mutex;
    std::unordered_set<HKEY> m_handles;
};

OpenHandles& openHandles()
{
    static OpenHandles handles;
    return handles;
}

// Rejects NUL and line breaks in key and value names; an empty name passes.
bool validName(const QString& name)
{
    return !name.contains(QChar(u'\0')) && !name.contains(u'\r') && !name.contains(u'\n');
}

// Runs the common checks of a call on an open key: the handle is open and
// carries `needed` access.
LONG checkHandle(HKEY key, REGSAM needed, KeyHandle* state)
{
    if (!openHandles().lookup(key, state))
        return ERROR_INVALID_HANDLE;
    // Every needed bit must be present: asking for KEY_SET_VALUE and KEY_CREATE_SUB_KEY with a
    // handle that has only the first is denied. With `needed` 0 only the handle itself is checked.
    // Callers test the result as a condition, which works because ERROR_SUCCESS is 0.
    return (state->access & needed) == needed ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// Null when the handle's path no longer leads to a key. The const and non-const forms serve
// readKey and changeKey.
const RegistryKey* keyOf(const RegistryTree& tree, const KeyHandle& handle)
{
    return detail::findKey(tree.root(handle.root), handle.path);
}

RegistryKey* keyOf(RegistryTree& tree, const KeyHandle& handle)
{
    return detail::findKey(tree.root(handle.root), handle.path);
}

// Reads from the key of a checked handle; a deleted key gives ERROR_KEY_DELETED.
LONG readKey(const KeyHandle& handle, const std::function<LONG(const RegistryKey&)>& read)
{
    return RegistryStore::instance().read([&](const RegistryTree& tree) {
        const RegistryKey* key = keyOf(tree, handle);
        return key ? read(*key) : ERROR_KEY_DELETED;
    });
}

// The key at `parts` below `from`, each missing one created; `createdAny`
// tells whether one was, and `names` gets the parts as the keys are named.
RegistryKey& createKeyPath(RegistryKey& from, const QStringList& parts, bool& createdAny, QStringList* names = nullptr)
{
    RegistryKey* at = &from;
    for (const QString& part : parts) {
        bool created = false;
        at = &at->subKey(part, &created);
        // Only ever sets the flag, so a caller can pass the same variable through several calls
        // and learn whether any of them created a key.
        createdAny |= created;
        if (names)
            *names += at->name();
    }
    return *at;
}

// Stores the value unless it holds those bytes of that type already; true
// when the key changed.
bool setValueIfChanged(RegistryKey& at, const QString& valueName, DWORD type, const QByteArray& bytes)
{
    const auto* old = at.findValue(valueName);
    // The type counts too: the same bytes under another type are stored as a change.
    if (old && old->type == type && old->data == bytes)
        return false;
    at.setValue(valueName, type, bytes);
    return true;
}

bool validWrite(const ValueWrite& write)
{
    const QStringList parts = detail::splitKeyPath(write.keyPath);
    return validName(write.valueName) && std::all_of(parts.begin(), parts.end(), validName);
}

// The counterpart of readKey for writing. If the key is gone, `change` is not run and the store is
// told that nothing changed.
LONG changeKey(const KeyHandle& handle, const std::function<ChangeResult(RegistryKey&)>& change)
{
    return RegistryStore::instance().change([&](RegistryTree& tree) {
        RegistryKey* key = keyOf(tree, handle);
        return key ? change(*key) : ChangeResult{ERROR_KEY_DELETED, false};
    });
}

} // namespace

const HKEY HKEY_CLASSES_ROOT = &classesRoot;
const HKEY HKEY_LOCAL_MACHINE = &localMachineRoot;

LONG RegOpenKeyEx(HKEY key, const QString& subKey, DWORD /*options*/, REGSAM access, HKEY* result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    KeyHandle parent;
    if (LONG code = checkHandle(key, 0, &parent))
        return code;
    QStringList path;
    const LONG code = readKey(parent, [&](const RegistryKey& from) {
        const RegistryKey* found = &from;
        for (const QString& part : detail::splitKeyPath(subKey)) {
            found = found->findSubKey(part);
            if (!found)
                return ERROR_FILE_NOT_FOUND;
            // Takes the name from the key found, not from the caller's text, so the handle's path
            // is spelled as the tree spells it. If a later part is missing, the partial path is
            // dropped with the error.
            path += found->name();
        }
        return ERROR_SUCCESS;
    });
    if (code == ERROR_SUCCESS)
        *result = openHandles().add(parent.root, parent.path + path, access);
    return code;
}

// Tries a plain open first and goes through the store's change only when that fails. The failed
// open has already set `*result` to null, so it stays null on each error return below.
LONG RegCreateKeyEx(HKEY key, const QString& subKey, REGSAM access, HKEY* result, DWORD* disposition)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    // An existing key is opened without touching the file.
    if (RegOpenKeyEx(key, subKey, 0, access, result) == ERROR_SUCCESS) {
        if (disposition)
            *disposition = REG_OPENED_EXISTING_KEY;
        return ERROR_SUCCESS;
    }
    KeyHandle parent;
    if (LONG code = checkHandle(key, 0, &parent))
        return code;
    const QStringList parts = detail::splitKeyPath(subKey);
    // Checked before the tree is touched, so a bad last part cannot leave the keys before it
    // created.
    if (!std::all_of(parts.begin(), parts.end(), validName))
        return ERROR_INVALID_PARAMETER;
    QStringList path;
    bool createdAny = false;
    const LONG code = changeKey(parent, [&](RegistryKey& from) {
        // Looked up again inside the change, since another thread may have created the key after
        // the open failed. In that case no create right is needed, `createdAny` stays false and
        // the disposition reports an existing key.
        if (!detail::findKey(from, parts) && !(parent.access & KEY_CREATE_SUB_KEY))
            return ChangeResult{ERROR_ACCESS_DENIED, false};
        createKeyPath(from, parts, createdAny, &path);
        return ChangeResult{ERROR_SUCCESS, createdAny};
    });
    if (code != ERROR_SUCCESS)
        return code;
    if (disposition)
        *disposition = createdAny ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = openHandles().add(parent.root, parent.path + path, access);
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key)
{
    if (key == HKEY_LOCAL_MACHINE || key == HKEY_CLASSES_ROOT)
        return ERROR_SUCCESS;
    return openHandles().close(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

// Works in the usual two steps: with null `data` it only reports the type and the size, then the
// caller comes back with a large enough buffer.
LONG RegQueryValueEx(HKEY key, const QString& valueName, DWORD* type, unsigned char* data, DWORD* size)
{
    KeyHandle handle;
    if (LONG code = checkHandle(key, KEY_QUERY_VALUE, &handle))
        return code;
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    return readKey(handle, [&](const RegistryKey& at) {
        const auto* value = at.findValue(valueName);
        if (!value)
            return ERROR_FILE_NOT_FOUND;
        if (type)
            *type = value->type;
        const auto needed = static_cast<DWORD>(value->data.size());
        LONG code = ERROR_SUCCESS;
        // A buffer that is too small is left untouched. For a value of 5 bytes and `*size` 3 the
        // call returns ERROR_MORE_DATA and sets `*size` to 5; the type is filled in as well.
        if (data && *size < needed)
            code = ERROR_MORE_DATA;
        else if (data)
            std::memcpy(data, value->data.constData(), needed);
        if (size)
            *size = needed;
        return code;
    });
}

LONG RegSetValueEx(HKEY key, const QString& valueName, DWORD type, const unsigned char* data, DWORD size)
{
    KeyHandle handle;
    if (LONG code = checkHandle(key, KEY_SET_VALUE, &handle))
        return code;
    // Null data is accepted only with size 0, which stores an empty value.
    if ((!data && size > 0) || !validName(valueName))
        return ERROR_INVALID_PARAMETER;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    return changeKey(handle, [&](RegistryKey& at) {
        return ChangeResult{ERROR_SUCCESS, setValueIfChanged(at, valueName, type, bytes)};
    });
}

// Makes all the writes in one change of the store, creating missing keys on the way, hence the two
// access rights it asks for. An empty list succeeds and reports no change.
LONG RegSetValuesTogether(HKEY key, const std::vector<ValueWrite>& writes)
{
    KeyHandle handle;
    if (LONG code = checkHandle(key, KEY_SET_VALUE | KEY_CREATE_SUB_KEY, &handle))
        return code;
    // All the writes are checked before the first is made, so an invalid name anywhere in the list
    // means that none of them is stored.
    if (!std::all_of(writes.begin(), writes.end(), validWrite))
        return ERROR_INVALID_PARAMETER;
    return changeKey(handle, [&](RegistryKey& from) {
        bool changed = false;
        for (const ValueWrite& write : writes) {
            // `changed` collects both created keys and altered values, so a new key counts even
            // when its value would not.
            RegistryKey& at = createKeyPath(from, detail::splitKeyPath(write.keyPath), changed);
            changed |= setValueIfChanged(at, write.valueName, write.type, write.data);
        }
        return ChangeResult{ERROR_SUCCESS, changed};
    });
}

LONG RegDeleteValue(HKEY key, const QString& valueName)
{
    KeyHandle handle;
    if (LONG code = checkHandle(key, KEY_SET_VALUE, &handle))
        return code;
    return changeKey(handle, [&](RegistryKey& at) {
        return at.removeValue(valueName) ? ChangeResult{ERROR_SUCCESS, true} : ChangeResult{ERROR_FILE_NOT_FOUND, false};
    });
}

LONG RegFlushKey(HKEY key)
{
    KeyHandle handle;
    if (LONG code = checkHandle(key, 0, &handle))
        return code;
    // Reports a change although the tree stays as it is; that flag is all that sets this apart
    // from a call that does nothing.
    return changeKey(handle, [](RegistryKey&) { return ChangeResult{ERROR_SUCCESS, true}; });
}

LONG RegDeleteTree(HKEY key, const QString& subKey)
{
    KeyHandle handle;
    if (LONG code = checkHandle(key, KEY_SET_VALUE, &handle))
        return code;
    // The full path from the root is needed because a key is removed through its parent. For a
    // handle at A, B and a subkey C, D the parent is A, B, C and D is removed from it.
    const QStringList path = handle.path + detail::splitKeyPath(subKey);
    return RegistryStore::instance().change([&](RegistryTree& tree) {
        RegistryKey& root = tree.root(handle.root);
        if (!keyOf(tree, handle))
            return ChangeResult{ERROR_KEY_DELETED, false};
        // A root has no parent to be removed from, so it is emptied and stays. The flag is false
        // when it was empty already.
        if (path.isEmpty()) {
            const bool hadContents = !root.subKeys().empty() || !root.values().empty();
            root.clear();
            return ChangeResult{ERROR_SUCCESS, hadContents};
        }
        RegistryKey* parent = detail::findKey(root, path.mid(0, path.size() - 1));
        if (!parent || !parent->removeSubKey(path.last()))
            return ChangeResult{ERROR_FILE_NOT_FOUND, false};
        return ChangeResult{ERROR_SUCCESS, true};
    });
}

LONG RegQueryInfoKey(HKEY key, DWORD* subKeys, DWORD* maxSubKeyLength, DWORD* values, DWORD* maxValueNameLength,
                     DWORD* maxValueLength)
{
    KeyHandle handle;
    if (LONG code = checkHandle(key, KEY_QUERY_VALUE, &handle))
        return code;
    return readKey(handle, [&](const RegistryKey& at) {
        // The lengths start at 0, which is what a key without subkeys or values reports. Names are
        // measured in UTF-16 units without a terminator, values in bytes; each output pointer may
        // be null.
        DWORD longestKey = 0, longestName = 0, largestValue = 0;
        for (const auto& sub : at.subKeys())
            longestKey = std::max(longestKey, static_cast<DWORD>(sub->name().size()));
        for (const auto& value : at.values()) {
            longestName = std::max(longestName, static_cast<DWORD>(value.name.size()));
            largestValue = std::max(largestValue, static_cast<DWORD>(value.data.size()));
        }
        if (subKeys)
            *subKeys = static_cast<DWORD>(at.subKeys().size());
        if (maxSubKeyLength)
            *maxSubKeyLength = longestKey;
        if (values)
            *values = static_cast<DWORD>(at.values().size());
        if (maxValueNameLength)
            *maxValueNameLength = longestName;
        if (maxValueLength)
            *maxValueLength = largestValue;
        return ERROR_SUCCESS;
    });
}

// Callers count `index` up from 0 until ERROR_NO_MORE_ITEMS. Nothing is remembered between calls:
// the index applies to the key's subkeys as they are at this call.
LONG RegEnumKey(HKEY key, DWORD index, QString* name)
{
    KeyHandle handle;
    if (LONG code = checkHandle(key, KEY_ENUMERATE_SUB_KEYS, &handle))
        return code;
    if (!name)
        return ERROR_INVALID_PARAMETER;
    return readKey(handle, [&](const RegistryKey& at) {
        if (index >= at.subKeys().size())
            return ERROR_NO_MORE_ITEMS;
        *name = at.subKeys()[index]->name();
        return ERROR_SUCCESS;
    });
}

LONG RegEnumValue(HKEY key, DWORD index, QString* name, DWORD* type, QByteArray* data)
{
    KeyHandle handle;
    if (LONG code = checkHandle(key, KEY_QUERY_VALUE, &handle))
        return code;
    return readKey(handle, [&](const RegistryKey& at) {
        if (index >= at.values().size())
            return ERROR_NO_MORE_ITEMS;
        // The reference points into the store's tree, so the fields are copied out before the
        // callback ends. Each output may be null.
        const auto& value = at.values()[index];
        if (name)
            *name = value.name;
        if (type)
            *type = value.type;
        if (data)
            *data = value.data;
        return ERROR_SUCCESS;
    });
}

// UTF-8 with a closing zero that counts towards the size: "abc" gives 4 bytes, an empty text 1.
QByteArray textValueBytes(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    bytes.append('\0');
    return bytes;
}

QString textFromValueBytes(const QByteArray& bytes)
{
    // Stops at the first zero, so anything after it is ignored; bytes without a zero are read to
    // their end.
    const qsizetype end = bytes.indexOf('\0');
    return QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
}

QString registryFilePath()
{
    // Used exactly as given, ahead of the configuration folders.
    const QString explicitPath = qEnvironmentVariable("VENDREL_REGISTRY");
    if (!explicitPath.isEmpty())
        return explicitPath;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored like an unset one, so the result does not depend on
    // the current folder in that case.
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/Pemrick/registry.reg");
}

} // namespace platform::registry

namespace platform::registry {

// This and the next two functions pass straight to the single store; they take no key handle and
// so make no access check.
QStringList takeDamageReports() { return detail::RegistryStore::instance().takeDamageReports(); }

QString lastSaveFailure() { return detail::RegistryStore::instance().lastSaveFailure(); }

void removeInterruptedSave() { detail::RegistryStore::instance().removeInterruptedSave(); }

} // namespace platform::registry
