/*
 * Holds the key tree in plain vectors and finds sub-keys and values by linear search. Every
 * lookup, insertion and removal compares through sameName, so additions made with subKey and
 * setValue never give a key two names differing only in case. Nothing here locks: RegistryStore
 * holds its mutex while its callbacks use the tree.
 */
#include "platform/registry/registry_tree.h"

#include <algorithm>

namespace platform::registry::detail {

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

RegistryKey::RegistryKey(const RegistryKey& other) : m_name(other.m_name), m_values(other.m_values)
{
    // Unique pointers cannot be copied, so each sub-key is cloned recursively and the copy shares
    // no key with the original.
    m_subKeys.reserve(other.m_subKeys.size());
    for (const auto& key : other.m_subKeys)
        m_subKeys.push_back(std::make_unique<RegistryKey>(*key));
}

RegistryKey& RegistryKey::operator=(const RegistryKey& other)
{
    if (this != &other) {
        // The copy is complete before any member is replaced, because `other` may be a descendant
        // that replacing m_subKeys destroys.
        RegistryKey copy(other);
        m_name = std::move(copy.m_name);
        m_subKeys = std::move(copy.m_subKeys);
        m_values = std::move(copy.m_values);
    }
    return *this;
}

RegistryKey* RegistryKey::findSubKey(const QString& name) const
{
    for (const auto& key : m_subKeys)
        if (sameName(key->name(), name))
            return key.get();
    return nullptr;
}

RegistryKey& RegistryKey::subKey(const QString& name, bool* created)
{
    RegistryKey* found = findSubKey(name);
    if (created)
        *created = found == nullptr;
    if (found)
        return *found;
    // Keys live on the heap, so references to them survive later growth of this vector.
    m_subKeys.push_back(std::make_unique<RegistryKey>(name));
    return *m_subKeys.back();
}

bool RegistryKey::removeSubKey(const QString& name)
{
    const auto it = std::find_if(m_subKeys.begin(), m_subKeys.end(),
                                 [&](const auto& key) { return sameName(key->name(), name); });
    if (it == m_subKeys.end())
        return false;
    // Destroys the whole subtree, leaving pointers into it dangling.
    m_subKeys.erase(it);
    return true;
}

const RegistryValueEntry* RegistryKey::findValue(const QString& name) const
{
    for (const auto& value : m_values)
        if (sameName(value.name, name))
            return &value;
    // A found entry lies inside the vector, so adding or removing values can invalidate the
    // pointer.
    return nullptr;
}

void RegistryKey::setValue(const QString& name, DWORD type, const QByteArray& data)
{
    for (auto& value : m_values) {
        if (sameName(value.name, name)) {
            // The first spelling stays: setting "PATH" over "Path" leaves "Path".
            value.type = type;
            value.data = data;
            return;
        }
    }
    m_values.push_back({name, type, data});
}

bool RegistryKey::removeValue(const QString& name)
{
    const auto it = std::find_if(m_values.begin(), m_values.end(),
                                 [&](const auto& value) { return sameName(value.name, name); });
    if (it == m_values.end())
        return false;
    m_values.erase(it);
    return true;
}

void RegistryKey::clear()
{
    m_subKeys.clear();
    m_values.clear();
}

QString rootName(Root root)
{
    return root == Root::LocalMachine ? QStringLiteral("HKEY_LOCAL_MACHINE") : QStringLiteral("HKEY_CLASSES_ROOT");
}

bool rootFromName(const QString& name, Root* root)
{
    for (Root candidate : {Root::LocalMachine, Root::ClassesRoot}) {
        if (sameName(name, rootName(candidate))) {
            *root = candidate;
            return true;
        }
    }
    // `*root` is left untouched here.
    return false;
}

RegistryTree::RegistryTree()
{
    // The order must match the numbers in Root, which root() uses as indexes.
    roots.emplace_back(rootName(Root::LocalMachine));
    roots.emplace_back(rootName(Root::ClassesRoot));
}

QStringList splitKeyPath(const QString& path) { return path.split(u'\\', Qt::SkipEmptyParts); }

RegistryKey* findKey(RegistryKey& from, const QStringList& parts)
{
    // With no parts, the result is `from` itself.
    RegistryKey* key = &from;
    for (const QString& part : parts) {
        key = key->findSubKey(part);
        if (!key)
            return nullptr;
    }
    return key;
}

const RegistryKey* findKey(const RegistryKey& from, const QStringList& parts)
{
    // The search modifies nothing, and the result is const again.
    return findKey(const_cast<RegistryKey&>(from), parts);
}

} // namespace platform::registry::detail
