// The registry functions: keys, values, handles and their return codes.
#include "platform/registry/registry.h"

#include "tests/platform/registry/registry_test_support.h"
#include "tests/support/printers.h"
#include "tests/support/temp_installation_folder.h"

using namespace registry_test;

using Registry = TempInstallationFolder;

namespace {
// Drives the registry functions end to end and checks return codes, dispositions, sizes and
// enumeration order. Fixture tests seed keys through setText and setValue, each of which creates
// the key, writes one value and closes its handle, so later checks read from the store through a
// handle of their own. subKeyNames and valueNames return an empty list when the key cannot be
// opened as well as when it holds nothing. The last test needs no fixture, as it sets the
// environment variables itself.
const QString Product = QStringLiteral("SOFTWARE\\Pemrick\\Vendrel");
}

TEST_F(Registry, names_compare_without_case_and_keep_their_first_spelling)
{
    ASSERT_EQ(setText(Product + "\\Settings", "Market", "ASX"), ERROR_SUCCESS);

    HKEY key = nullptr;
    DWORD disposition = 0;
    // The path differs in case from the stored one at each level, so the disposition shows whether
    // the lookup matched or made a second tree.
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "software\\PEMRICK\\vendrel\\settings", KEY_ALL_ACCESS, &key,
                             &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    // The bytes include the closing zero, so "NYSE" is stored as 5 bytes.
    const QByteArray nyse = textValueBytes("NYSE");
    ASSERT_EQ(RegSetValueEx(key, "MARKET", REG_SZ, reinterpret_cast<const unsigned char*>(nyse.constData()),
                            static_cast<DWORD>(nyse.size())),
              ERROR_SUCCESS);
    RegCloseKey(key);

    EXPECT_EQ(subKeyNames(HKEY_LOCAL_MACHINE, "SOFTWARE\\PEMRICK"), QStringList{"Vendrel"});
    // A single name here proves that writing "MARKET" replaced the data of "Market" and neither
    // added a value nor changed its spelling.
    EXPECT_EQ(valueNames(Product + "\\Settings"), QStringList{"Market"});
    EXPECT_EQ(textFromValueBytes(valueData(Product + "\\SETTINGS", "market")), "NYSE");
}

TEST_F(Registry, sub_keys_and_values_enumerate_in_the_order_of_creation)
{
    // Neither this list nor the next is in alphabetical order, with or without regard to case, so
    // a store that sorted its names would fail.
    for (const char* name : {"Zeta", "alpha", "Mid"})
        ASSERT_EQ(setText(Product + "\\Order\\" + name, "x", "1"), ERROR_SUCCESS);
    for (const char* name : {"b", "C", "a"})
        ASSERT_EQ(setText(Product + "\\Order", name, "1"), ERROR_SUCCESS);
    ASSERT_EQ(setText(Product + "\\Order", "B", "2"), ERROR_SUCCESS); // an update keeps its place

    EXPECT_EQ(subKeyNames(HKEY_LOCAL_MACHINE, Product + "\\Order"), (QStringList{"Zeta", "alpha", "Mid"}));
    EXPECT_EQ(valueNames(Product + "\\Order"), (QStringList{"b", "C", "a"}));
}

TEST_F(Registry, creating_a_key_creates_every_missing_key_on_its_path)
{
    HKEY key = nullptr;
    DWORD disposition = 0;
    // The trailing backslash must not produce a further key with an empty name below
    // InprocServer32.
    ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, "CLSID\\{1}\\InprocServer32\\", KEY_ALL_ACCESS, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    RegCloseKey(key);
    EXPECT_EQ(subKeyNames(HKEY_CLASSES_ROOT, "CLSID"), QStringList{"{1}"});
    EXPECT_EQ(subKeyNames(HKEY_CLASSES_ROOT, "CLSID\\{1}"), QStringList{"InprocServer32"});
    EXPECT_TRUE(subKeyNames(HKEY_LOCAL_MACHINE, "").isEmpty()); // the roots are separate trees
}

TEST_F(Registry, query_reports_type_and_size_and_asks_for_a_larger_buffer)
{
    ASSERT_EQ(setValue(Product, "Blob", REG_BINARY, QByteArray("\x01\x02\x03\x04\x05", 5)), ERROR_SUCCESS);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, Product, 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);

    DWORD type = 0, size = 0;
    // Without a buffer the call is a plain size query: it succeeds and does not report
    // ERROR_MORE_DATA.
    EXPECT_EQ(RegQueryValueEx(key, "Blob", &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(size, 5u);

    unsigned char buffer[8] = {};
    // The size is the buffer's capacity going in and the data's length coming out: 3 is too small
    // for 5 bytes, so the call fails but still leaves 5 in it.
    size = 3;
    EXPECT_EQ(RegQueryValueEx(key, "Blob", nullptr, buffer, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 5u);
    // The capacity has to be set again before each call, because the previous one overwrote it.
    size = sizeof buffer;
    EXPECT_EQ(RegQueryValueEx(key, "Blob", nullptr, buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(buffer[4], 5);

    EXPECT_EQ(RegQueryValueEx(key, "Missing", &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    // A buffer without a size is refused, since its capacity is unknown.
    EXPECT_EQ(RegQueryValueEx(key, "Blob", nullptr, buffer, nullptr), ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
}

TEST_F(Registry, handles_need_the_access_they_use_and_die_when_closed)
{
    // The value must exist, so that the refusals below come from the missing access and not from a
    // missing name.
    ASSERT_EQ(setText(Product, "Revision_P", "3"), ERROR_SUCCESS);
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, Product + "\\Missing", 0, KEY_ALL_ACCESS, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);

    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, Product, 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
    const QByteArray data = textValueBytes("4");
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    // The 2 bytes are the character "4" and its closing zero.
    EXPECT_EQ(RegSetValueEx(key, "Revision_P", REG_SZ, bytes, 2), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValue(key, "Revision_P"), ERROR_ACCESS_DENIED);
    QString name;
    EXPECT_EQ(RegEnumKey(key, 0, &name), ERROR_ACCESS_DENIED);
    HKEY sub = nullptr;
    EXPECT_EQ(RegCreateKeyEx(key, "New", KEY_ALL_ACCESS, &sub), ERROR_ACCESS_DENIED);
    // The refused create must leave nothing behind; this looks through a new handle that may
    // enumerate sub keys.
    EXPECT_TRUE(subKeyNames(HKEY_LOCAL_MACHINE, Product).isEmpty());

    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // The variable still holds the old handle value, which must be recognised as closed.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegQueryInfoKey(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS); // the roots stay open
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, Product, 0, KEY_QUERY_VALUE, nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(Registry, names_that_the_file_cannot_hold_are_refused)
{
    // setText creates the key before it sets the value, so here only the value is refused, while
    // the bad key name below already fails at the create.
    EXPECT_EQ(setText(Product, "two\nlines", "x"), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(setText(Product + "\\bad\rkey", "x", "x"), ERROR_INVALID_PARAMETER);
    EXPECT_TRUE(valueNames(Product).isEmpty());
}

TEST_F(Registry, query_info_counts_sub_keys_and_values_with_their_longest_names)
{
    setText(Product + "\\Settings", "BackUpDate", "");
    setText(Product + "\\Modules", "x", "1");
    // These 12 bytes are the largest data directly in the key; "Id" holds only 2, the digit and
    // its zero.
    setValue(Product, "Revision_P", REG_BINARY, QByteArray(12, 'x'));
    setText(Product, "Id", "1");

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, Product, 0, 0x3F, &key), ERROR_SUCCESS);
    DWORD subKeys = 0, longestKey = 0, values = 0, longestName = 0, largest = 0;
    ASSERT_EQ(RegQueryInfoKey(key, &subKeys, &longestKey, &values, &longestName, &largest), ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 2u);
    EXPECT_EQ(longestKey, 8u); // "Settings"
    // Only the key's own values count, not those in Settings and Modules.
    EXPECT_EQ(values, 2u);
    EXPECT_EQ(longestName, 10u); // "Revision_P"
    EXPECT_EQ(largest, 12u);

    QString name;
    // Indexes start at 0 and follow creation: 0 is Settings, 1 is Modules, and 2 is past the end.
    EXPECT_EQ(RegEnumKey(key, 1, &name), ERROR_SUCCESS);
    EXPECT_EQ(name, "Modules");
    EXPECT_EQ(RegEnumKey(key, 2, &name), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(RegEnumValue(key, 2, &name, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    RegCloseKey(key);
}

TEST_F(Registry, deleting_values_and_key_trees)
{
    // Patch1 is a sub key, whereas Patch2 and Patch3 are values of Updates, so both kinds of
    // deletion have a target.
    setText(Product + "\\Updates\\Patch1", "File", "a.zip");
    setText(Product + "\\Updates", "Patch2", "b.zip");
    setText(Product + "\\Updates", "Patch3", "c.zip");

    HKEY updates = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, Product + "\\Updates", 0, KEY_ALL_ACCESS, &updates), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(updates, "patch2"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(updates, "Patch2"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(valueNames(Product + "\\Updates"), QStringList{"Patch3"});
    EXPECT_EQ(RegDeleteTree(updates, "Patch1"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteTree(updates, "Patch1"), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(subKeyNames(HKEY_LOCAL_MACHINE, Product + "\\Updates").isEmpty());

    // A handle whose key is gone says so instead of acting on another key.
    EXPECT_EQ(RegDeleteTree(HKEY_LOCAL_MACHINE, Product), ERROR_SUCCESS);
    DWORD values = 0;
    // The handle was opened before its parent's tree was deleted and is still open, hence
    // ERROR_KEY_DELETED and not ERROR_INVALID_HANDLE.
    EXPECT_EQ(RegQueryInfoKey(updates, nullptr, nullptr, &values, nullptr, nullptr), ERROR_KEY_DELETED);
    EXPECT_EQ(RegSetValueEx(updates, "x", REG_SZ, nullptr, 0), ERROR_KEY_DELETED);
    EXPECT_EQ(subKeyNames(HKEY_LOCAL_MACHINE, "SOFTWARE\\Pemrick"), QStringList{});
    RegCloseKey(updates);

    // Deleting a root empties it.
    setText("CLSID\\{1}", "", "x");
    // setText writes below HKEY_LOCAL_MACHINE, so the CLSID key just made belongs to this root and
    // not to HKEY_CLASSES_ROOT.
    EXPECT_EQ(RegDeleteTree(HKEY_LOCAL_MACHINE, ""), ERROR_SUCCESS);
    EXPECT_TRUE(subKeyNames(HKEY_LOCAL_MACHINE, "").isEmpty());
}

TEST_F(Registry, text_bytes_end_in_one_zero_and_read_back_to_the_first_zero)
{
    // The text is 6 characters but 7 bytes in UTF-8, as "ü" takes two; the closing zero makes 8.
    EXPECT_EQ(textValueBytes("Zürich"), QByteArray("Z\xc3\xbcrich\0", 8));
    // The explicit length keeps the bytes after the inner zero, which the reading must then drop.
    EXPECT_EQ(textFromValueBytes(QByteArray("abc\0def\0", 8)), "abc");
    EXPECT_EQ(textFromValueBytes(QByteArray("no end")), "no end");
    EXPECT_EQ(textFromValueBytes(QByteArray()), "");
}

TEST(RegistryFilePath, comes_from_the_environment)
{
    const QByteArray saved[] = {qgetenv("VENDREL_REGISTRY"), qgetenv("XDG_CONFIG_HOME"), qgetenv("HOME")};
    // A fixed home folder makes the expected fallback path the same on every machine.
    qputenv("HOME", "/home/investor");

    qputenv("VENDREL_REGISTRY", "/tmp/given.reg");
    qputenv("XDG_CONFIG_HOME", "/cfg");
    // With both variables set, VENDREL_REGISTRY wins and is used as the whole file path, with
    // nothing appended.
    EXPECT_EQ(registryFilePath(), "/tmp/given.reg");
    qunsetenv("VENDREL_REGISTRY");
    EXPECT_EQ(registryFilePath(), "/cfg/Pemrick/registry.reg");
    // A relative XDG_CONFIG_HOME counts as unset, so the result equals the one after it is removed
    // below.
    qputenv("XDG_CONFIG_HOME", "relative/ignored");
    EXPECT_EQ(registryFilePath(), "/home/investor/.config/Pemrick/registry.reg");
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(registryFilePath(), "/home/investor/.config/Pemrick/registry.reg");

    qputenv("VENDREL_REGISTRY", saved[0]);
    qputenv("XDG_CONFIG_HOME", saved[1]);
    qputenv("HOME", saved[2]);
}
