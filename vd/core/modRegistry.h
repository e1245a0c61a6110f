// The main program's road to the registry: read one value, write one value
// (creating its key on the way), and list the sub-keys of a key. Registry
// failures are not errors here: a read gives the empty value, a write stores
// nothing, a listing leaves its outputs as they were. An unexpected fault
// inside a routine (a value that cannot be converted, say) shows the
// platform's message box titled with the routine's name, once per fault.
#pragma once

#include "platform/registry/registry.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <stdexcept>
#include <variant>
#include <vector>

namespace vd::modRegistry {

using platform::registry::HKEY;

// A value conversion that the run time refuses, with its fault number and
// description: 13 "Type mismatch" or 6 "Overflow".
struct ValueConversionError : std::runtime_error {
    ValueConversionError(int number, const QString& description);
    int number;
    QString description;
};

// A registry value as the routines read and write it. A read gives the empty
// value (nothing: no key, no value, or a type that is not read), a text, a
// 32-bit integer or bytes; a write also takes a Boolean or a number. The
// empty value and the empty text "" are different things.
class RegistryValue {
public:
    RegistryValue() = default;
    RegistryValue(const QString& text) : m_value(text) {}
    RegistryValue(const char* text) : m_value(QString::fromUtf8(text)) {}
    RegistryValue(std::int32_t number) : m_value(number) {}
    RegistryValue(bool flag) : m_value(flag) {}
    RegistryValue(double number) : m_value(number) {}
    RegistryValue(const QByteArray& bytes) : m_value(bytes) {}

    bool isEmpty() const { return std::holds_alternative<std::monostate>(m_value); }
    bool isText() const { return std::holds_alternative<QString>(m_value); }
    bool isInteger() const { return std::holds_alternative<std::int32_t>(m_value); }
    bool isBytes() const { return std::holds_alternative<QByteArray>(m_value); }
    // The bytes of a byte-array value; empty for any other.
    QByteArray bytes() const { return isBytes() ? std::get<QByteArray>(m_value) : QByteArray(); }

    // Conversions as the run time makes them; each throws
    // ValueConversionError when the value does not convert. The empty value
    // converts to "", 0 or False.
    // Text: numbers in decimal (floating point in the user's regional
    // format), Booleans as "True" or "False"; bytes do not convert.
    QString toText() const;
    // A number: texts are read in the user's regional format; True is -1.
    double toDouble() const;
    // Whole numbers: rounded, halves to the even number; out of range is an Overflow.
    std::int16_t toInt16() const;
    std::int32_t toInt32() const;
    // "True" or "False" (in any letter case), or a number: 0 is False.
    bool toBoolean() const;

    bool operator==(const RegistryValue&) const = default;

private:
    std::variant<std::monostate, QString, std::int32_t, QByteArray, bool, double> m_value;
};

// The value `valueName` of the key `keyPath` below `root`.
RegistryValue RegistryGetKeyValue(HKEY root, const QString& keyPath, const QString& valueName);

// Creates the key (and every missing key on its path) and stores the value:
// `valueType` 1 as REG_SZ text, 3 as REG_BINARY (the value must be bytes),
// 4 as REG_DWORD (a whole number); any other type stores nothing.
void RegistrySetKeyValue(HKEY root, const QString& keyPath, const QString& valueName, const RegistryValue& value,
                         std::int32_t valueType);

// One value of RegistrySetKeyValues, as RegistrySetKeyValue takes it.
struct RegistryWrite {
    QString keyPath;
    QString valueName;
    RegistryValue value;
    std::int32_t valueType = 1;
};

// Stores every value as RegistrySetKeyValue does (a value of a type it does
// not store is left out), all in one save: they reach the registry together
// or not at all. False when they could not be stored (the registry's file
// cannot be written, or a value does not convert).
bool RegistrySetKeyValues(HKEY root, const std::vector<RegistryWrite>& writes);

// Sets `count` to the number of sub-keys of the key and, when there are any,
// resizes `subKeys` to that many names in the registry's order. A missing
// key leaves both as they were; a key without sub-keys leaves the list alone
// and sets the count to 0.
void RegistryEnumerateSubKeys(HKEY root, const QString& keyPath, QStringList& subKeys, std::int32_t& count);

// Sets `count` to the number of values of the key and, when there are any,
// resizes `names` to their names in the registry's order. A missing key
// leaves both as they were.
void RegistryEnumerateValues(HKEY root, const QString& keyPath, QStringList& names, std::int32_t& count);

// Removes one value of the key; nothing when the key or value is missing.
void RegistryDeleteValue(HKEY root, const QString& keyPath, const QString& valueName);

} // namespace vd::modRegistry
