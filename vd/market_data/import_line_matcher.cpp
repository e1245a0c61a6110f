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
    // Every start inside one word run reaches the same comma, and a start at
    // a non-word character needs the comma right there; so the leftmost
    // match belongs to the first comma that is followed by the date, its
    // comma and the four commas of the tail, and its symbol is the word run
    // just before that comma (possibly empty).
    const std::size_t length = dateLength(layout);
    for (std::size_t comma = 0; comma + length + 1 < line.size(); ++comma) {
        const std::size_t dateEnd = comma + 1 + length;
        if (line[comma] != ',' || line[dateEnd] != ',' || !isDateText(line.substr(comma + 1, length), layout))
            continue;
        // The greedy groups end at the last four commas of the line, which
        // must all lie after the date's comma (else no later comma does).
        std::array<std::size_t, 4> lastCommas{};
        int found = 0;
        for (std::size_t i = line.size(); i > dateEnd + 1 && found < 4; --i)
            if (line[i - 1] == ',')
                lastCommas[static_cast<std::size_t>(found++)] = i - 1;
        if (found < 4)
            return false;
        std::size_t start = comma;
        while (start > 0 && isWordChar(line[start - 1]))
            --start;
        fields.symbol = line.substr(start, comma - start);
        splitDate(line.substr(comma + 1, length), layout, fields);
        const std::size_t tail = dateEnd + 1;
        fields.open = line.substr(tail, lastCommas[3] - tail);
        fields.high = line.substr(lastCommas[3] + 1, lastCommas[2] - lastCommas[3] - 1);
        fields.low = line.substr(lastCommas[2] + 1, lastCommas[1] - lastCommas[2] - 1);
        fields.close = line.substr(lastCommas[1] + 1, lastCommas[0] - lastCommas[1] - 1);
        fields.volume = line.substr(lastCommas[0] + 1);
        return true;
    }
    return false;
}

} // namespace vd
