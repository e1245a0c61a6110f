// Finds a bar in one line of an import file, exactly as the import formats'
// regular expressions do when they run over the whole file text:
//
//   Slash-Date  (\w*),(\d\d)/(\d\d)/(\d\d),(.*),(.*),(.*),(.*),(.*)
//   Short-Year  (\w*),(\d\d)(\d\d)(\d\d),(.*),(.*),(.*),(.*),(.*)
//   Long-Year   (\w*),(\d\d\d\d)(\d\d)(\d\d),(.*),(.*),(.*),(.*),(.*)
//
// A match cannot cross a line feed (no part of the patterns matches one),
// and its last group runs to the end of the line, so every line holds at
// most one match. The leftmost match of a line belongs to the first comma
// that is followed by the date, a comma and at least four more commas; its
// symbol is the word run just before that comma, and the greedy groups
// split the rest at its last four commas. This runs in one pass over the line, without a regular-expression
// engine, because the import reads hundreds of thousands of lines per run;
// the tests hold it against the patterns themselves.
#pragma once

#include <string_view>

namespace vd {

enum class DateLayout {
    SlashDate, // MM/DD/YY
    ShortYear, // YYMMDD
    LongYear,  // YYYYMMDD
};

struct ImportLineFields {
    std::string_view symbol;
    std::string_view date; // the whole date text, for messages
    std::string_view year;
    std::string_view month;
    std::string_view day;
    std::string_view open;
    std::string_view high;
    std::string_view low;
    std::string_view close;
    std::string_view volume;
};

// `line` without its line feed (a carriage return before it stays part of
// the line, as the patterns' "." matches it).
bool matchImportLine(std::string_view line, DateLayout layout, ImportLineFields& fields);

} // namespace vd
