/*
 * Converts values between their typed form and the bytes the registry keeps, and wraps registry
 * calls so that failures stay inside. A write goes through storedForm, which asks RegistryValue
 * for text, bytes or a whole number and packs the answer; a read reverses this from the stored
 * type. The routines run their bodies inside guarded, which turns an exception into a message box,
 * so callers see only outputs that were not filled. Faults already shown are remembered in the
 * core context, shared by the whole run. The batch write converts all its values before it stores
 * the first, while the single write creates its key first.
 */
#include "vd/core/modRegistry.h"

#include "vd/core/core_context.h"
#include "vd/core/regional_settings.h"

#include "platform/ui/platform_message_box.h"

#include <QtEndian>

#include <cmath>
#include <limits>
#include <new>
#include <optional>

namespace vd::modRegistry {

using namespace platform::registry;

namespace {

// Query value, set value, create sub-key, enumerate sub-keys, notify, create link.
constexpr REGSAM KeyAccess = 0x3F;

constexpr int TypeMismatch = 13;
constexpr int Overflow = 6;
constexpr int OutOfMemory = 7;
constexpr int InternalError = 51;

ValueConversionError typeMismatch() { return {TypeMismatch, QStringLiteral("Type mismatch")}; }

double roundHalfEven(double value)
{
    const double rounded = std::round(value);
    if (std::fabs(value - std::trunc(value)) == 0.5)
        return 2.0 * std::round(value / 2.0);
    return rounded;
}

template <typename Integer> Integer toWholeNumber(double value)
{
    const double rounded = roundHalfEven(value);
    // The test is written as a negated "in range" so that NaN, which fails every comparison, also
    // ends as Overflow. The range applies after rounding: for 16 bits, 32767.4 passes as 32767 but
    // 32767.5 becomes 32768 and is refused.
    if (!(rounded >= std::numeric_limits<Integer>::min() && rounded <= std::numeric_limits<Integer>::max()))
        throw ValueConversionError(Overflow, QStringLiteral("Overflow"));
    return static_cast<Integer>(rounded);
}

// A key opened for one routine and closed when it ends.
class OpenedKey {
public:
    OpenedKey() = default;
    ~OpenedKey()
    {
        if (m_key)
            RegCloseKey(m_key);
    }
    OpenedKey(const OpenedKey&) = delete;
    OpenedKey& operator=(const OpenedKey&) = delete;
    // Receives the handle from an open or create call. Use it once per object, since a second
    // handle would replace the first without closing it.
    HKEY* out() { return &m_key; }
    operator HKEY() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

// The fault box: the platform's own message box, shown once for each
// routine and fault so that a fault that recurs at every call does not
// bury the user in boxes.
void showFault(const QString& routine, int number, const QString& description)
{
    // The fault is recorded before the box appears, so the same fault met while the box is still
    // open returns here. Routine, number and description together make the identity: another
    // description from the same routine gets its own box.
    if (!core().ShownRegistryFaults.insert({routine, number, description}).second)
        return;
    platform::ui::platformMessageBox(QStringLiteral("Error: %1. %2").arg(number).arg(description), routine);
}

// Runs the body and ends its exceptions here. The two specific handlers must stay ahead of
// std::exception, their base class, or their own numbers would be lost. Whatever the body assigned
// before it threw stays assigned.
template <typename Body> void guarded(const QString& routine, Body body)
{
    try {
        body();
    } catch (const ValueConversionError& fault) {
        showFault(routine, fault.number, fault.description);
    } catch (const std::bad_alloc&) {
        showFault(routine, OutOfMemory, QStringLiteral("Out of memory"));
    } catch (const std::exception& fault) {
        showFault(routine, InternalError, QString::fromLocal8Bit(fault.what()));
    }
}

LONG setBytes(HKEY key, const QString& valueName, DWORD type, const QByteArray& data)
{
    return RegSetValueEx(key, valueName, type, reinterpret_cast<const unsigned char*>(data.constData()),
                         static_cast<DWORD>(data.size()));
}

struct StoredForm {
    DWORD type;
    QByteArray bytes;
};

// The registry type and bytes that store `value` as `valueType` asks: 1 as
// REG_SZ text, 3 as REG_BINARY (the value must be bytes), 4 as REG_DWORD (a
// whole number); none for any other type. Throws when the value does not
// convert.
std::optional<StoredForm> storedForm(const RegistryValue& value, std::int32_t valueType)
{
    // The type is looked at before the value is converted, so an unsupported type gives no result
    // and raises no fault, even for a value that could not convert.
    switch (valueType) {
    case REG_SZ:
        return StoredForm{REG_SZ, textValueBytes(value.toText())};
    case REG_BINARY:
        if (!value.isBytes())
            throw typeMismatch();
        return StoredForm{REG_BINARY, value.bytes()};
    case REG_DWORD: {
        QByteArray bytes(4, '\0');
        // The number is laid out low byte first whatever the machine: 258 becomes 02 01 00 00. A
        // negative number keeps its bit pattern, so True, which converts to -1, is stored as four
        // FF bytes and reads back as -1.
        qToLittleEndian<quint32>(static_cast<quint32>(value.toInt32()), bytes.data());
        return StoredForm{REG_DWORD, bytes};
    }
    default:
        return std::nullopt;
    }
}

} // namespace

ValueConversionError::ValueConversionError(int number, const QString& description)
    : std::runtime_error(description.toStdString())
    , number(number)
    , description(description)
{
}

QString RegistryValue::toText() const
{
    struct Visitor {
        QString operator()(std::monostate) const { return QString(); }
        QString operator()(const QString& text) const { return text; }
        QString operator()(std::int32_t number) const { return QString::number(number); }
        QString operator()(const QByteArray&) const { throw typeMismatch(); }
        QString operator()(bool flag) const { return flag ? QStringLiteral("True") : QStringLiteral("False"); }
        QString operator()(double number) const { return vd::RegionalSettings::current().formatGeneral(number); }
    };
    return std::visit(Visitor{}, m_value);
}

double RegistryValue::toDouble() const
{
    struct Visitor {
        double operator()(std::monostate) const { return 0.0; }
        double operator()(const QString& text) const
        {
            bool ok = false;
            const double number = vd::RegionalSettings::current().parseNumber(text, &ok);
            // A text that parses to infinity or NaN counts as a mismatch too, so it is reported as
            // fault 13 and not as an overflow later.
            if (!ok || !std::isfinite(number))
                throw typeMismatch();
            return number;
        }
        double operator()(std::int32_t number) const { return number; }
        double operator()(const QByteArray&) const { throw typeMismatch(); }
        double operator()(bool flag) const { return flag ? -1.0 : 0.0; }
        double operator()(double number) const { return number; }
    };
    return std::visit(Visitor{}, m_value);
}

std::int16_t RegistryValue::toInt16() const { return toWholeNumber<std::int16_t>(toDouble()); }

std::int32_t RegistryValue::toInt32() const { return toWholeNumber<std::int32_t>(toDouble()); }

bool RegistryValue::toBoolean() const
{
    if (const auto* text = std::get_if<QString>(&m_value)) {
        const QString word = text->trimmed();
        if (word.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (word.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return toDouble() != 0.0;
}

RegistryValue RegistryGetKeyValue(HKEY root, const QString& keyPath, const QString& valueName)
{
    RegistryValue result;
    guarded(QStringLiteral("RegistryGetKeyValue"), [&] {
        OpenedKey key;
        // Reading asks only for the right to query, unlike the other routines, which open with
        // KeyAccess.
        if (RegOpenKeyEx(root, keyPath, 0, KEY_QUERY_VALUE, key.out()) != ERROR_SUCCESS)
            return;
        DWORD type = REG_NONE, size = 0;
        if (RegQueryValueEx(key, valueName, &type, nullptr, &size) != ERROR_SUCCESS)
            return;
        // Zero-length data is answered without a second query, as an empty text or empty bytes, so
        // the caller can tell it from a missing value, which stays the empty value.
        if (type == REG_SZ && size == 0) {
            result = QString();
        } else if (type == REG_BINARY && size == 0) {
            result = QByteArray();
        } else if (type == REG_SZ || type == REG_BINARY || type == REG_DWORD) {
            // A REG_DWORD is read into four zeroed bytes, whatever size it claims.
            QByteArray buffer(type == REG_DWORD ? 4 : static_cast<qsizetype>(size), '\0');
            DWORD bufferSize = static_cast<DWORD>(buffer.size());
            if (RegQueryValueEx(key, valueName, nullptr, reinterpret_cast<unsigned char*>(buffer.data()), &bufferSize)
                != ERROR_SUCCESS)
                return;
            if (type == REG_SZ)
                result = textFromValueBytes(buffer);
            else if (type == REG_BINARY)
                result = buffer;
            else
                result = static_cast<std::int32_t>(qFromLittleEndian<quint32>(buffer.constData()));
        }
    });
    return result;
}

void RegistrySetKeyValue(HKEY root, const QString& keyPath, const QString& valueName, const RegistryValue& value,
                         std::int32_t valueType)
{
    guarded(QStringLiteral("RegistrySetKeyValue"), [&] {
        OpenedKey key;
        RegCreateKeyEx(root, keyPath, KeyAccess, key.out()); // a key that cannot be created stores nothing below
        // The key exists by now, so a value that fails to convert, or an unsupported type, still
        // leaves the key behind.
        if (const std::optional<StoredForm> stored = storedForm(value, valueType))
            setBytes(key, valueName, stored->type, stored->bytes);
    });
}

bool RegistrySetKeyValues(HKEY root, const std::vector<RegistryWrite>& writes)
{
    bool stored = false;
    // The title is that of the single write, so a fault already shown by either routine is not
    // shown again by the other.
    guarded(QStringLiteral("RegistrySetKeyValue"), [&] {
        std::vector<ValueWrite> values;
        // Conversion finishes for the whole list before anything is stored: one value that throws
        // leaves the registry untouched and the result false. A write of an unsupported type is
        // skipped and does not by itself make the result false.
        for (const RegistryWrite& write : writes)
            if (const std::optional<StoredForm> form = storedForm(write.value, write.valueType))
                values.push_back({write.keyPath, write.valueName, form->type, form->bytes});
        stored = RegSetValuesTogether(root, values) == ERROR_SUCCESS;
    });
    return stored;
}

void RegistryEnumerateSubKeys(HKEY root, const QString& keyPath, QStringList& subKeys, std::int32_t& count)
{
    guarded(QStringLiteral("RegistryEnumerateSubKeys"), [&] {
        OpenedKey key;
        if (RegOpenKeyEx(root, keyPath, 0, KeyAccess, key.out()) != ERROR_SUCCESS)
            return;
        DWORD number = 0, longest = 0;
        if (RegQueryInfoKey(key, &number, &longest, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            return;
        if (number > 0) {
            subKeys = QStringList(static_cast<qsizetype>(number));
            QString name;
            // If the enumeration stops early, the remaining entries stay empty texts while the
            // count still gives the full number.
            for (DWORD i = 0; i < number && RegEnumKey(key, i, &name) == ERROR_SUCCESS; ++i)
                subKeys[i] = name;
        }
        // Set for zero as well, when the list keeps its old content. Callers should therefore
        // trust the count and not the list's length, as settingsKeyExists does by taking only the
        // first count names.
        count = static_cast<std::int32_t>(number);
    });
}

void RegistryEnumerateValues(HKEY root, const QString& keyPath, QStringList& names, std::int32_t& count)
{
    guarded(QStringLiteral("RegistryEnumerateValues"), [&] {
        OpenedKey key;
        if (RegOpenKeyEx(root, keyPath, 0, KeyAccess, key.out()) != ERROR_SUCCESS)
            return;
        DWORD number = 0;
        if (RegQueryInfoKey(key, nullptr, nullptr, &number, nullptr, nullptr) != ERROR_SUCCESS)
            return;
        if (number > 0) {
            names = QStringList(static_cast<qsizetype>(number));
            QString name;
            // Only names are fetched; the null arguments decline the rest. As with sub-keys, an
            // early stop leaves empty names at the end.
            for (DWORD i = 0; i < number && RegEnumValue(key, i, &name, nullptr, nullptr) == ERROR_SUCCESS; ++i)
                names[i] = name;
        }
        count = static_cast<std::int32_t>(number);
    });
}

void RegistryDeleteValue(HKEY root, const QString& keyPath, const QString& valueName)
{
    guarded(QStringLiteral("RegistryDeleteValue"), [&] {
        OpenedKey key;
        // The key is opened and not created, so deleting from a missing key does not bring it into
        // being.
        if (RegOpenKeyEx(root, keyPath, 0, KeyAccess, key.out()) == ERROR_SUCCESS)
            RegDeleteValue(key, valueName);
    });
}

} // namespace vd::modRegistry
