#include "vd/market_data/import_line_matcher.h"

#include <array>

namespace vd {

namespace {

bool isWordChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t dateLength(DateLayout layout) { return layout == DateLayout::ShortYear ? 6 : 8; }

bool isDateText(std::string_view text, DateLayout layout)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool slash = layout == DateLayout::SlashDate && (i == 2 || i == 5);
        if (slash ? text[i] != '/' : !isDigit(text[i]))
            return false;
    }
    return true;
}

void splitDate(std::string_view date, DateLayout layout, ImportLineFields& fields)
{
    fields.date = date;
    switch (layout) {
    case DateLayout::SlashDate:
        fields.month = date.substr(0, 2);
        fields.day = date.substr(3, 2);
        fields.year = date.substr(6, 2);
        break;
    case DateLayout::ShortYear:
        fields.year = date.substr(0, 2);
        fields.month = date.substr(2, 2);
        fields.day = date.substr(4, 2);
        break;
    case DateLayout::LongYear:
        fields.year = date.substr(0, 4);
        fields.month = date.substr(4, 2);
        fields.day = date.substr(6, 2);
        break;
    }
}

} // namespace

bool matchImportLine(std::string_view line, DateLayout layout, ImportLineFields& fields)
{
    // The last four commas of the line, from the right: the greedy groups
    // end there whatever comes before them.
    std::array<std::size_t, 4> lastCommas{};
    int found = 0;
    for (std::size_t i = line.size(); i > 0 && found < 4; --i)
        if (line[i - 1] == ',')
            lastCommas[static_cast<std::size_t>(found++)] = i - 1;
    if (found < 4)
        return false;

    const std::size_t length = dateLength(layout);
    // A match whose symbol ends just before the comma at `comma`.
    const auto matchesAt = [&](std::size_t comma) {
        const std::size_t dateStart = comma + 1;
        const std::size_t dateEnd = dateStart + length;
        if (line[comma] != ',' || dateEnd >= line.size() || line[dateEnd] != ',' || dateEnd + 1 > lastCommas[3])
            return false;
        return isDateText(line.substr(dateStart, length), layout);
    };

    std::size_t p = 0;
    while (p < line.size()) {
        std::size_t end = p;
        while (end < line.size() && isWordChar(line[end]))
            ++end;
        // Every start inside one word run reaches the same comma, so one
        // test covers the run; a start at a non-word character has an
        // empty symbol and needs the comma right there.
        if (end < line.size() && matchesAt(end)) {
            fields.symbol = line.substr(p, end - p);
            splitDate(line.substr(end + 1, length), layout, fields);
            const std::size_t tail = end + 2 + length;
            fields.open = line.substr(tail, lastCommas[3] - tail);
            fields.high = line.substr(lastCommas[3] + 1, lastCommas[2] - lastCommas[3] - 1);
            fields.low = line.substr(lastCommas[2] + 1, lastCommas[1] - lastCommas[2] - 1);
            fields.close = line.substr(lastCommas[1] + 1, lastCommas[0] - lastCommas[1] - 1);
            fields.volume = line.substr(lastCommas[0] + 1);
            return true;
        }
        p = end + 1;
    }
    return false;
}

} // namespace vd
