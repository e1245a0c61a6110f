// The three registry routines of the main program.
#include "vd/core/modRegistry.h"

#include "vd/core/regional_settings.h"

#include "tests/support/printers.h"
#include "tests/support/program/temp_installation.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <optional>

using namespace platform::registry;
using vd::modRegistry::RegistryValue;

namespace modRegistry {
inline void PrintTo(const RegistryValue& value, std::ostream* os)
{
    if (value.isEmpty())
        *os << "(empty)";
    else if (value.isBytes())
        *os << "bytes(" << value.bytes().toHex().toStdString() << ')';
    else
        *os << (value.isInteger() ? "integer " : "text \"") << value.toText().toStdString()
            << (value.isInteger() ? "" : "\"");
}
} // namespace modRegistry

namespace {

const QString Key = QStringLiteral("SOFTWARE\\Pemrick\\Vendrel\\Test");

// Stores a type and bytes exactly as given, without the routines under test, so that reading can
// be tried on data they would not write. The assertions end only this helper, not the test that
// called it.
void storeRaw(const QString& keyPath, const QString& name, DWORD type, const QByteArray& data)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, keyPath, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, name, type, reinterpret_cast<const unsigned char*>(data.constData()),
                            static_cast<DWORD>(data.size())),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

// The stored type and bytes of a value; nothing when it does not exist.
std::optional<std::pair<DWORD, QByteArray>> storedRaw(const QString& keyPath, const QString& name)
{
    // A missing key, a missing value and a failed read all come back as nothing, so a caller
    // needing to tell them apart must open the key itself. The size goes in as the room in the
    // buffer and comes back as the bytes stored, which is where the data is cut.
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return std::nullopt;
    QByteArray data(256, '\0');
    DWORD type = 0, size = 256;
    const LONG code = RegQueryValueEx(key, name, &type, reinterpret_cast<unsigned char*>(data.data()), &size);
    RegCloseKey(key);
    if (code != ERROR_SUCCESS)
        return std::nullopt;
    return std::pair{type, data.left(size)};
}

class ModRegistry : public TempInstallation {
protected:
    void SetUp() override
    {
        TempInstallation::SetUp();
        // Numbers become text by the regional settings, so the locale is fixed; on a machine with
        // a decimal comma the expected "32.95" would fail.
        vd::RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia));
    }
    void TearDown() override
    {
        vd::RegionalSettings::unpin();
        TempInstallation::TearDown();
    }
};

} // namespace

TEST_F(ModRegistry, reading_gives_the_empty_value_text_integer_or_bytes_by_type)
{
    struct Case {
        const char* name;
        std::optional<std::pair<DWORD, QByteArray>> stored; // nothing: the value does not exist
        RegistryValue expected;
    };
    // Lengths are passed with the bytes because a plain literal would end at its first zero. Text
    // is read up to its first zero, giving "abc" from "abc\0def\0". A dword is little-endian and
    // signed: fe ff ff ff is -2, and two bytes 05 00 are 5, but eight bytes give the empty value.
    // Text without bytes is the empty text, not the empty value that a missing one gives.
    const std::vector<Case> cases = {
        {"missing value", std::nullopt, RegistryValue()},
        {"text", std::pair{REG_SZ, textValueBytes("ASX")}, QString("ASX")},
        {"text with a zero inside", std::pair{REG_SZ, QByteArray("abc\0def\0", 8)}, QString("abc")},
        {"empty text", std::pair{REG_SZ, QByteArray("\0", 1)}, QString("")},
        {"text of no bytes", std::pair{REG_SZ, QByteArray()}, QString("")},
        {"expandable text", std::pair{REG_EXPAND_SZ, textValueBytes("%HOME%")}, RegistryValue()},
        {"text list", std::pair{REG_MULTI_SZ, QByteArray("a\0b\0\0", 5)}, RegistryValue()},
        {"dword", std::pair{REG_DWORD, QByteArray("\xfe\xff\xff\xff", 4)}, std::int32_t(-2)},
        {"dword of two bytes", std::pair{REG_DWORD, QByteArray("\x05\x00", 2)}, std::int32_t(5)},
        {"dword of eight bytes", std::pair{REG_DWORD, QByteArray(8, '\x01')}, RegistryValue()},
        {"bytes", std::pair{REG_BINARY, QByteArray("\x00\x01", 2)}, QByteArray("\x00\x01", 2)},
        {"no bytes", std::pair{REG_BINARY, QByteArray()}, QByteArray()},
    };
    // The cases share one key and use their names as value names, so each name must be unique or a
    // later case would overwrite an earlier one.
    for (const Case& c : cases)
        if (c.stored)
            storeRaw(Key, c.name, c.stored->first, c.stored->second);
    for (const Case& c : cases)
        EXPECT_EQ(vd::modRegistry::RegistryGetKeyValue(HKEY_LOCAL_MACHINE, Key, c.name), c.expected) << c.name;

    EXPECT_TRUE(vd::modRegistry::RegistryGetKeyValue(HKEY_LOCAL_MACHINE, Key + "\\Missing", "text").isEmpty());
    EXPECT_FALSE(RegistryValue(QString("")).isEmpty()); // the empty text is not the empty value
}

TEST_F(ModRegistry, writing_converts_the_value_for_its_type)
{
    struct Case {
        const char* name;
        RegistryValue value;
        std::int32_t type;
        std::optional<std::pair<DWORD, QByteArray>> stored;
    };
    // The type decides the conversion: 1 stores text, 3 bytes and 4 a dword. Halves go to the even
    // neighbour, 2.5 to 2 and 3.5 to 4. True is -1 as a number, hence four ff bytes. Type 7 stores
    // no value.
    const std::vector<Case> cases = {
        {"Boolean", true, 1, std::pair{REG_SZ, textValueBytes("True")}},
        {"16-bit", std::int32_t(300), 1, std::pair{REG_SZ, textValueBytes("300")}},
        {"float", 32.95, 1, std::pair{REG_SZ, textValueBytes("32.95")}},
        {"text", QString("My Demo Portfolio"), 1, std::pair{REG_SZ, textValueBytes("My Demo Portfolio")}},
        {"empty value as text", RegistryValue(), 1, std::pair{REG_SZ, textValueBytes("")}},
        {"bytes", QByteArray("\x01\x02", 2), 3, std::pair{REG_BINARY, QByteArray("\x01\x02", 2)}},
        {"half rounds to even", 2.5, 4, std::pair{REG_DWORD, QByteArray("\x02\x00\x00\x00", 4)}},
        {"other half rounds to even", 3.5, 4, std::pair{REG_DWORD, QByteArray("\x04\x00\x00\x00", 4)}},
        {"number text", QString("42"), 4, std::pair{REG_DWORD, QByteArray("\x2a\x00\x00\x00", 4)}},
        {"True as dword", true, 4, std::pair{REG_DWORD, QByteArray("\xff\xff\xff\xff", 4)}},
        {"unknown type", QString("x"), 7, std::nullopt},
    };
    for (const Case& c : cases) {
        const QString path = Key + "\\Deeper\\Still\\" + c.name; // intermediate keys are created
        vd::modRegistry::RegistrySetKeyValue(HKEY_LOCAL_MACHINE, path, "Value", c.value, c.type);
        EXPECT_EQ(storedRaw(path, "Value"), c.stored) << c.name;
        EXPECT_TRUE(storedRaw(path, "Missing") == std::nullopt);
        // Opened separately because storedRaw cannot tell a missing key from a missing value: the
        // key must exist even for the unknown type.
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, path, 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS) << c.name;
        RegCloseKey(key);
    }

    // A Boolean written as text reads back as the same Boolean.
    EXPECT_TRUE(vd::modRegistry::RegistryGetKeyValue(HKEY_LOCAL_MACHINE, Key + "\\Deeper\\Still\\Boolean", "Value")
                    .toBoolean());

    // Replaces the locale pinned by SetUp to show that the text follows the settings in force at
    // the time of writing. TearDown unpins this one too.
    vd::RegionalSettings::pin(QLocale(QLocale::German, QLocale::Germany));
    vd::modRegistry::RegistrySetKeyValue(HKEY_LOCAL_MACHINE, Key, "Fee", 32.95, 1);
    EXPECT_EQ(textFromValueBytes(storedRaw(Key, "Fee")->second), "32,95");
}

TEST_F(ModRegistry, listing_sub_keys_fills_the_list_in_registry_order_and_sets_the_count)
{
    // Each write also creates a Child one level further down. The listing must name the three
    // direct sub-keys only, in the order they were created, which is not alphabetical.
    for (const char* name : {"Settings", "Modules", "Updates"})
        vd::modRegistry::RegistrySetKeyValue(HKEY_LOCAL_MACHINE, Key + "\\" + name + "\\Child", "x", QString("1"), 1);

    // The old entries show that the list is replaced, not added to. The path passed below ends in
    // a backslash, which must make no difference.
    QStringList names{"left", "over"};
    std::int32_t count = 0;
    vd::modRegistry::RegistryEnumerateSubKeys(HKEY_LOCAL_MACHINE, Key + "\\", names, count);
    EXPECT_EQ(names, (QStringList{"Settings", "Modules", "Updates"}));
    EXPECT_EQ(count, 3);

    // A key without sub-keys: the count becomes 0 and the list stays as it was.
    names = QStringList{"left", "over"};
    // Starting from 9 tells a count set to 0 from one left untouched.
    count = 9;
    vd::modRegistry::RegistryEnumerateSubKeys(HKEY_LOCAL_MACHINE, Key + "\\Settings\\Child", names, count);
    EXPECT_EQ(names, (QStringList{"left", "over"}));
    EXPECT_EQ(count, 0);

    // A missing key leaves both alone.
    count = 9;
    vd::modRegistry::RegistryEnumerateSubKeys(HKEY_LOCAL_MACHINE, Key + "\\Missing", names, count);
    EXPECT_EQ(names, (QStringList{"left", "over"}));
    EXPECT_EQ(count, 9);
}

TEST(RegistryValueConversion, follows_the_run_time_rules)
{
    // This test has no fixture, so it pins the locale itself and must unpin it at its end.
    vd::RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia));
    EXPECT_EQ(RegistryValue().toText(), "");
    EXPECT_EQ(RegistryValue().toInt16(), 0);
    EXPECT_FALSE(RegistryValue().toBoolean());
    // Number text is rounded to the even neighbour when it lies halfway: 4.5 gives 4, and -5.5
    // gives -6.
    EXPECT_EQ(RegistryValue(QString("4.5")).toInt16(), 4);
    EXPECT_EQ(RegistryValue(QString("-5.5")).toInt16(), -6);
    EXPECT_EQ(RegistryValue(QString("1,234.5")).toDouble(), 1234.5);
    // The word is accepted in any case seen here, True or true, and number text counts as true
    // unless it is zero.
    EXPECT_TRUE(RegistryValue(QString("true")).toBoolean());
    EXPECT_TRUE(RegistryValue(QString("-1")).toBoolean());
    EXPECT_FALSE(RegistryValue(QString("0")).toBoolean());
    EXPECT_TRUE(RegistryValue(std::int32_t(2)).toBoolean());
    EXPECT_EQ(RegistryValue(std::int32_t(7)).toText(), "7");
    EXPECT_EQ(RegistryValue(false).toText(), "False");

    // Runs one conversion and gives the number of the conversion error it raised, or 0 when it
    // raised none, so that a missing error fails the comparison. Exceptions of other types pass
    // through.
    const auto fault = [](auto convert) {
        try {
            convert();
        } catch (const vd::modRegistry::ValueConversionError& error) {
            return error.number;
        }
        return 0;
    };
    EXPECT_EQ(fault([] { RegistryValue(QString("abc")).toInt16(); }), 13);
    // The empty text is a mismatch, unlike the empty value, which converts to 0 above.
    EXPECT_EQ(fault([] { RegistryValue(QString("")).toDouble(); }), 13);
    EXPECT_EQ(fault([] { RegistryValue(QString("Yes")).toBoolean(); }), 13);
    EXPECT_EQ(fault([] { RegistryValue(QByteArray("x")).toText(); }), 13);
    // Rounding comes before the range check: 32767.5 goes to the even 32768, one more than 16 bits
    // can hold, and so counts as an overflow, 6, not a mismatch, 13.
    EXPECT_EQ(fault([] { RegistryValue(QString("32767.5")).toInt16(); }), 6);
    EXPECT_EQ(fault([] { RegistryValue(1e12).toInt32(); }), 6);
    vd::RegionalSettings::unpin();
}

// Values written together are converted as one written alone is, and stored
// in one save; a value that does not convert stores none of them.
TEST_F(ModRegistry, values_written_together_convert_as_one_alone_and_are_stored_all_or_none)
{
    using vd::modRegistry::RegistryWrite;
    // An unknown type is skipped and does not fail the batch: the call answers true and the two
    // entries around it in the list's order are stored.
    EXPECT_TRUE(vd::modRegistry::RegistrySetKeyValues(HKEY_LOCAL_MACHINE,
                                                      {{Key + "\\A", "Flag", true, 1},
                                                       {Key + "\\B\\C", "Count", 2.5, 4},
                                                       {Key + "\\A", "Skipped", QString("x"), 7}}));
    EXPECT_EQ(storedRaw(Key + "\\A", "Flag"), std::pair(REG_SZ, textValueBytes("True")));
    EXPECT_EQ(storedRaw(Key + "\\B\\C", "Count"), std::pair(REG_DWORD, QByteArray("\x02\x00\x00\x00", 4)));
    EXPECT_TRUE(storedRaw(Key + "\\A", "Skipped") == std::nullopt);

    // The box is modal and holds up the call until it is closed. Its own event loop keeps timers
    // running, so this one, started beforehand, finds and accepts it; without it the test would
    // wait for ever.
    QTimer answer; // the fault box
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->accept();
    });
    answer.start();
    // The good entry comes first on purpose: storing each value as it is converted would leave
    // "Name" behind when "abc" fails.
    EXPECT_FALSE(vd::modRegistry::RegistrySetKeyValues(
        HKEY_LOCAL_MACHINE, {{Key + "\\D", "Name", QString("kept out"), 1}, {Key + "\\D", "Count", QString("abc"), 4}}));
    answer.stop();
    EXPECT_TRUE(storedRaw(Key + "\\D", "Name") == std::nullopt);
}

// The fault box is the platform's plain message box, titled with the
// routine's name; a fault that recurs shows it only the first time.
TEST_F(ModRegistry, a_fault_shows_one_plain_box_titled_with_the_routine)
{
    struct Shown {
        QString title, text;
        QMessageBox::StandardButtons buttons;
    };
    std::vector<Shown> shown;
    QTimer answer;
    answer.setInterval(5);
    // The title, text and buttons are copied before the box is accepted, because it may no longer
    // exist when they are compared.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown.push_back({box->windowTitle(), box->text(), box->standardButtons()});
            box->accept();
        }
    });
    answer.start();

    // The second call repeats the first fault and must stay silent. The third fails in the same
    // routine on the same value but with another error, since 1e12 does not fit 32 bits, and so
    // gets a box of its own: two boxes for three faults.
    vd::modRegistry::RegistrySetKeyValue(HKEY_LOCAL_MACHINE, Key + "\\Faulty", "Count", QString("abc"), 4);
    vd::modRegistry::RegistrySetKeyValue(HKEY_LOCAL_MACHINE, Key + "\\Faulty", "Count", QString("abc"), 4);
    vd::modRegistry::RegistrySetKeyValue(HKEY_LOCAL_MACHINE, Key + "\\Faulty", "Count", 1e12, 4);
    answer.stop();

    // This must stop the test on failure, as the lines after it index both entries.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, "RegistrySetKeyValue");
    EXPECT_EQ(shown[0].text, "Error: 13. Type mismatch");
    EXPECT_EQ(shown[0].buttons, QMessageBox::Ok);
    EXPECT_EQ(shown[1].text, "Error: 6. Overflow");

    // The key was created before the fault; no value was stored.
    EXPECT_TRUE(storedRaw(Key + "\\Faulty", "Count") == std::nullopt);
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, Key + "\\Faulty", 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
    RegCloseKey(key);
}
