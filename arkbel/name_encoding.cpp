/*
 * Tells plain ASCII from other bytes and rewrites code page 437 text as UTF-8, one character per
 * byte through the table.
 */
#include "arkbel/name_encoding.h"

#include <algorithm>

namespace arkbel {
namespace {

// The characters of bytes 128 to 255 in code page 437; 0 to 127 are ASCII.
constexpr char16_t kUpperHalf[128 + 1] =
    u"ÇüéâäàåçêëèïîìÄÅ"
    u"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    u"áíóúñÑªº¿⌐¬½¼¡«»"
    u"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    u"└┴┬├─┼╞╟╚╔╩╦╠═╬╧"
    u"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    u"αßΓπΣσµτΦΘΩδ∞φε∩"
    u"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";

void appendUtf8(std::string& out, char16_t c)
{
    // Each table character fits one char16_t, so three bytes are enough and no surrogate pairs
    // arise: é (U+00E9) becomes C3 A9.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

bool isAscii(const std::string& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string utf8FromCodePage437(const std::string& bytes)
{
    std::string out;
    // A lower bound only: bytes from 128 up grow to two or three.
    out.reserve(bytes.size());
    for (const char c : bytes) {
        // Where char is signed, high bytes are negative and would spoil the comparison and the
        // table index.
        const auto byte = static_cast<unsigned char>(c);
        appendUtf8(out, byte < 0x80 ? char16_t{byte} : kUpperHalf[byte - 0x80]);
    }
    return out;
}

} // namespace arkbel
