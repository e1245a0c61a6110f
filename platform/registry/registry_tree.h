// The registry store's contents in memory: two root keys, each a tree of
// keys holding typed values. Names are compared without regard to case and
// kept as first written; sub-keys and values keep the order of their creation,
// which is also the order in which they are enumerated and saved.
#pragma once

#include "platform/registry/registry.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace platform::registry::detail {

bool sameName(const QString& a, const QString& b);

struct RegistryValueEntry {
    QString name;
    DWORD type = REG_NONE;
    QByteArray data;
};

class RegistryKey {
public:
    explicit RegistryKey(QString name) : m_name(std::move(name)) {}
    RegistryKey(const RegistryKey& other);
    RegistryKey& operator=(const RegistryKey& other);

    const QString& name() const { return m_name; }

    const std::vector<std::unique_ptr<RegistryKey>>& subKeys() const { return m_subKeys; }
    RegistryKey* findSubKey(const QString& name) const;
    // The sub-key of that name, created (as the last one) when missing.
    RegistryKey& subKey(const QString& name, bool* created = nullptr);
    bool removeSubKey(const QString& name);

    const std::vector<RegistryValueEntry>& values() const { return m_values; }
    const RegistryValueEntry* findValue(const QString& name) const;
    // Replaces the data of an existing value in place, or appends a new one.
    void setValue(const QString& name, DWORD type, const QByteArray& data);
    bool removeValue(const QString& name);

    // Empties the key of its sub-keys and values.
    void clear();

private:
    QString m_name;
    std::vector<std::unique_ptr<RegistryKey>> m_subKeys;
    std::vector<RegistryValueEntry> m_values;
};

enum class Root { LocalMachine = 0, ClassesRoot = 1 };
constexpr int RootCount = 2;

// The text by which a root is written in the store's file ("HKEY_LOCAL_MACHINE").
QString rootName(Root root);
// The root of that name (compared without regard to case); false when unknown.
bool rootFromName(const QString& name, Root* root);

struct RegistryTree {
    RegistryTree();
    RegistryKey& root(Root which) { return roots[static_cast<int>(which)]; }
    const RegistryKey& root(Root which) const { return roots[static_cast<int>(which)]; }

    std::vector<RegistryKey> roots;
};

// Splits a key path at "\" and drops empty parts, so "A\\B\" names "A\B".
QStringList splitKeyPath(const QString& path);

// The key at `parts` below `from`; null when one of them is missing.
RegistryKey* findKey(RegistryKey& from, const QStringList& parts);
const RegistryKey* findKey(const RegistryKey& from, const QStringList& parts);

} // namespace platform::registry::detail
