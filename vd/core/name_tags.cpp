/*
 * Converts names by running one table of character and letter pairs over the whole text, forwards
 * for tagging and backwards for untagging. Both directions share the table, so changing a pair
 * would leave names tagged earlier unable to return to their old text.
 */
#include "vd/core/name_tags.h"

#include <array>
#include <utility>

namespace vd::modMain {

namespace {
constexpr std::array<std::pair<char16_t, char16_t>, 15> kTags = {{
    {u'#', u'A'}, {u'*', u'B'}, {u':', u'C'}, {u';', u'D'}, {u'?', u'E'},
    {u'/', u'F'}, {u'<', u'G'}, {u'>', u'H'}, {u'\\', u'I'}, {u'|', u'J'},
    {u',', u'K'}, {u'.', u'L'}, {u'~', u'M'}, {u'\'', u'N'}, {u'"', u'O'},
}};

QString code(char16_t letter) { return QString(u'%') + QChar(letter); }
} // namespace

QString tagName(const QString& name)
{
    QString result = name;
    // Codes inserted by earlier rounds are not tagged again, because neither "%" nor a capital
    // letter is a key: "a,b" becomes "a%Kb".
    for (const auto& [character, letter] : kTags)
        result.replace(QChar(character), code(letter));
    return result;
}

QString untagName(const QString& name)
{
    QString result = name;
    for (const auto& [character, letter] : kTags)
        result.replace(code(letter), QString(QChar(character)), Qt::CaseSensitive);
    return result;
}

} // namespace vd::modMain
