// Small helpers for the registry tests: set and read values in one call, list
// names, and run the helper program as another process.
#pragma once

#include "platform/registry/registry.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

namespace registry_test {

using namespace platform::registry;

inline LONG setValue(const QString& keyPath, const QString& name, DWORD type, const QByteArray& data)
{
    HKEY key = nullptr;
    LONG code = RegCreateKeyEx(HKEY_LOCAL_MACHINE, keyPath, KEY_ALL_ACCESS, &key);
    if (code != ERROR_SUCCESS)
        return code;
    code = RegSetValueEx(key, name, type, reinterpret_cast<const unsigned char*>(data.constData()),
                         static_cast<DWORD>(data.size()));
    RegCloseKey(key);
    return code;
}

inline LONG setText(const QString& keyPath, const QString& name, const QString& text)
{
    return setValue(keyPath, name, REG_SZ, textValueBytes(text));
}

// The value's bytes; `code` receives the first failing return code.
inline QByteArray valueData(const QString& keyPath, const QString& name, DWORD* type = nullptr, LONG* code = nullptr)
{
    HKEY key = nullptr;
    LONG result = RegOpenKeyEx(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_QUERY_VALUE, &key);
    QByteArray data;
    DWORD size = 0;
    if (result == ERROR_SUCCESS)
        result = RegQueryValueEx(key, name, type, nullptr, &size);
    if (result == ERROR_SUCCESS) {
        data.resize(size);
        result = RegQueryValueEx(key, name, type, reinterpret_cast<unsigned char*>(data.data()), &size);
    }
    if (key)
        RegCloseKey(key);
    if (code)
        *code = result;
    return data;
}

inline QStringList subKeyNames(HKEY root, const QString& keyPath)
{
    QStringList names;
    HKEY key = nullptr;
    if (RegOpenKeyEx(root, keyPath, 0, KEY_ENUMERATE_SUB_KEYS, &key) != ERROR_SUCCESS)
        return names;
    QString name;
    for (DWORD i = 0; RegEnumKey(key, i, &name) == ERROR_SUCCESS; ++i)
        names += name;
    RegCloseKey(key);
    return names;
}

inline QStringList valueNames(const QString& keyPath)
{
    QStringList names;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return names;
    QString name;
    for (DWORD i = 0; RegEnumValue(key, i, &name, nullptr, nullptr) == ERROR_SUCCESS; ++i)
        names += name;
    RegCloseKey(key);
    return names;
}

// Starts the helper program with the test's environment (and so its store).
inline void startHelper(QProcess& process, const QStringList& arguments)
{
    process.setProgram(QStringLiteral(REGISTRY_TEST_HELPER));
    process.setArguments(arguments);
    process.start();
}

// Runs the helper to its end and returns what it printed.
inline QString runHelper(const QStringList& arguments)
{
    QProcess process;
    startHelper(process, arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace registry_test
