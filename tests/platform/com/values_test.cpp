/*
 * These tests check the value types that COM calls pass around: GUID text, length-prefixed
 * strings, variants, safe arrays and an in-memory stream. Each test builds its own values, so no
 * state runs from one to the next and they can run in any order. Raw BSTRs are freed by hand in
 * the test that allocates them, while Variant and ComPtr objects release what they hold when they
 * go out of scope. Failures are checked as closely as successes: the result code, and that the
 * output was left alone or empty.
 */
#include "platform/com/bstr.h"
#include "platform/com/com_types.h"
#include "platform/com/memory_stream.h"
#include "platform/com/variant.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <cstring>

namespace values_test {
using namespace platform::com;

TEST(Guid, text_form_round_trips_and_rejects_malformed_text)
{
    const GUID archive{0x8BA2FE8E, 0x8506, 0x11D4, {0xBF, 0xE2, 0xCB, 0x5F, 0xED, 0x32, 0x66, 0x46}};
    EXPECT_EQ(guidToString(archive), QStringLiteral("{8BA2FE8E-8506-11D4-BFE2-CB5FED326646}"));

    // Reading accepts lower-case digits and text without braces, while writing gives capitals
    // within braces.
    GUID read{};
    ASSERT_TRUE(guidFromString(QStringLiteral("{8ba2fe8e-8506-11d4-bfe2-cb5fed326646}"), &read));
    EXPECT_EQ(read, archive);
    ASSERT_TRUE(guidFromString(QStringLiteral("8BA2FE8E-8506-11D4-BFE2-CB5FED326646"), &read));
    EXPECT_EQ(read, archive);

    // In order: nothing at all, no closing brace, a missing fourth hyphen, a G among the hex
    // digits, and one digit too many.
    for (const char* bad : {"", "{8BA2FE8E-8506-11D4-BFE2-CB5FED326646", "{8BA2FE8E-8506-11D4-BFE2CB5FED326646}",
                            "{8BA2FE8G-8506-11D4-BFE2-CB5FED326646}", "{8BA2FE8E-8506-11D4-BFE2-CB5FED3266461}"}) {
        // The output starts from a known value so that a parser that wrote half a result before
        // failing would show up.
        GUID untouched = GUID_NULL;
        EXPECT_FALSE(guidFromString(QString::fromLatin1(bad), &untouched)) << bad;
        EXPECT_EQ(untouched, GUID_NULL) << bad;
    }
}

TEST(Bstr, keeps_its_length_in_front_and_may_hold_zeros)
{
    const char16_t text[] = u"ab\0cd";
    // The length is passed because a search for the terminator would stop at the zero after "ab".
    // Five characters of two bytes make the 10 in the prefix.
    BSTR value = SysAllocStringLen(text, 5);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(SysStringLen(value), 5u);
    EXPECT_EQ(SysStringByteLen(value), 10u);
    std::uint32_t prefix = 0;
    // The four bytes just before the first character hold the length in bytes, not characters, and
    // without the terminator.
    std::memcpy(&prefix, reinterpret_cast<char*>(value) - 4, 4);
    EXPECT_EQ(prefix, 10u);
    EXPECT_EQ(value[5], u'\0');  // terminated after its length
    EXPECT_EQ(fromBstr(value), QString::fromUtf16(text, 5));
    SysFreeString(value);

    // Binary data of odd length still ends with a whole zero character.
    BSTR bytes = SysAllocStringByteLen("xyz", 3);
    EXPECT_EQ(SysStringByteLen(bytes), 3u);
    // Three bytes hold one whole 16-bit character, as 3 / 2 rounds down to 1.
    EXPECT_EQ(SysStringLen(bytes), 1u);
    EXPECT_EQ(std::memcmp(bytes, "xyz\0\0", 5), 0);
    SysFreeString(bytes);

    // A null BSTR is the empty string.
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_EQ(fromBstr(nullptr), QString());
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    SysFreeString(nullptr);
}

TEST(Variant, converts_between_the_kinds_a_late_bound_call_passes)
{
    struct Case {
        const char* name;
        Variant source;
        VARTYPE target;
        HRESULT result;
        QString text;  // the converted value as text, when it converted
    };
    // An empty variant converts to 0, but an empty text does not convert to a number. True becomes
    // -1, 40000 is above the 16-bit limit of 32767, and -1 lies below the unsigned byte's range of
    // 0 to 255.
    const Case cases[] = {
        {"empty to text", Variant(), VT_BSTR, S_OK, QString()},
        {"empty to number", Variant(), VT_I4, S_OK, QStringLiteral("0")},
        {"true to text", Variant(true), VT_BSTR, S_OK, QStringLiteral("True")},
        {"true to number", Variant(true), VT_I2, S_OK, QStringLiteral("-1")},
        {"text to Boolean", Variant(QStringLiteral("false")), VT_BOOL, S_OK, QStringLiteral("False")},
        {"number text to Boolean", Variant(QStringLiteral("2")), VT_BOOL, S_OK, QStringLiteral("True")},
        {"double to text", Variant(1.5), VT_BSTR, S_OK, QStringLiteral("1.5")},
        {"text with blanks to number", Variant(QStringLiteral(" 42 ")), VT_I4, S_OK, QStringLiteral("42")},
        {"half rounds to even", Variant(2.5), VT_I4, S_OK, QStringLiteral("2")},
        {"other half rounds up", Variant(3.5), VT_I2, S_OK, QStringLiteral("4")},
        {"too large for 16 bits", Variant(LONG(40000)), VT_I2, DISP_E_OVERFLOW, QString()},
        {"negative byte", Variant(SHORT(-1)), VT_UI1, DISP_E_OVERFLOW, QString()},
        {"word to number", Variant(QStringLiteral("abc")), VT_I4, DISP_E_TYPEMISMATCH, QString()},
        {"empty text to number", Variant(QString()), VT_R8, DISP_E_TYPEMISMATCH, QString()},
        {"date to number", Variant(DATE(37627.5)), VT_R8, S_OK, QStringLiteral("37627.5")},
        {"bytes to text", Variant::fromBytes("ab"), VT_BSTR, DISP_E_TYPEMISMATCH, QString()},
    };
    for (const Case& c : cases) {
        Variant converted;
        EXPECT_EQ(VariantChangeType(converted.get(), c.source.get(), 0, c.target), c.result) << c.name;
        if (c.result == S_OK) {
            EXPECT_EQ(converted.type(), c.target) << c.name;
            EXPECT_EQ(converted.toString(), c.text) << c.name;
        } else {
            // After a failed conversion the target must still be empty, with no partial value in
            // it.
            EXPECT_TRUE(converted.isEmpty()) << c.name;
        }
    }
}

TEST(Variant, references_are_read_through_and_copies_own_their_values)
{
    // The variant holds just the address of this local, so number has to outlive the conversion.
    LONG number = 7;
    VARIANT reference;
    VariantInit(&reference);
    reference.vt = VT_BYREF | VT_I4;
    reference.plVal = &number;
    Variant text;
    ASSERT_EQ(VariantChangeType(text.get(), &reference, 0, VT_BSTR), S_OK);
    EXPECT_EQ(text.toString(), QStringLiteral("7"));

    Variant original(QStringLiteral("kept"));
    Variant copy = original;
    // Two variants sharing one BSTR would both free it, so a copy needs a string of its own.
    EXPECT_NE(copy.get()->bstrVal, original.get()->bstrVal);
    original = Variant();
    EXPECT_EQ(copy.toString(), QStringLiteral("kept"));

    // The length 3 is explicit because the first byte is zero and would otherwise end the data at
    // once.
    const Variant bytes = Variant::fromBytes(QByteArray("\x00\x01\xff", 3));
    EXPECT_EQ(bytes.type(), VT_ARRAY | VT_UI1);
    EXPECT_EQ(Variant(bytes).toBytes(), QByteArray("\x00\x01\xff", 3));
    LONG upper = 0;
    EXPECT_EQ(SafeArrayGetUBound(bytes.get()->parray, 1, &upper), S_OK);
    // The upper bound is the last index, not the count: three bytes counted from 0 end at 2.
    EXPECT_EQ(upper, 2);
}

TEST(MemoryStream, reads_back_what_was_written_and_reports_the_end)
{
    ComPtr<MemoryStream> stream = makeObject<MemoryStream>();
    ULONG count = 0;
    ASSERT_EQ(stream->Write("hello", 5, &count), S_OK);
    EXPECT_EQ(count, 5u);
    char buffer[8] = {};
    // Reading starts at the first byte without a Seek, although the write has just ended at byte
    // 5.
    EXPECT_EQ(stream->Read(buffer, 3, &count), S_OK);
    EXPECT_EQ(QByteArray(buffer, 3), QByteArray("hel"));
    // Two of the eight bytes asked for remain, "lo". They are still delivered, and S_FALSE with
    // the count tells the caller that the data ran short.
    EXPECT_EQ(stream->Read(buffer, 8, &count), S_FALSE);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(stream->bytes(), QByteArray("hello"));
}
} // namespace values_test
