// Reads back what a server library registered: a text value below
// HKEY_CLASSES_ROOT of the test's registry store.
#pragma once

#include "platform/registry/registry.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The text of `valueName` (the key's default value when empty) of the key
// `keyPath`; none when the key or the value is missing.
inline std::optional<QString> classesText(const QString& keyPath, const QString& valueName = QString())
{
    namespace reg = platform::registry;
    reg::HKEY key = nullptr;
    if (reg::RegOpenKeyEx(reg::HKEY_CLASSES_ROOT, keyPath, 0, reg::KEY_QUERY_VALUE, &key) != reg::ERROR_SUCCESS)
        return std::nullopt;
    std::optional<QString> text;
    QString name;
    QByteArray data;
    reg::DWORD type = 0;
    for (reg::DWORD i = 0; reg::RegEnumValue(key, i, &name, &type, &data) == reg::ERROR_SUCCESS; ++i) {
        if (name.compare(valueName, Qt::CaseInsensitive) == 0)
            text = reg::textFromValueBytes(data);
    }
    reg::RegCloseKey(key);
    return text;
}
