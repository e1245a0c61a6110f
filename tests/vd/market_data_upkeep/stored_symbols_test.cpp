// The list of stored symbols built from the two folders' file names, its
// marks, and the rule for a typed symbol.
#include "vd/market_data_upkeep/stored_symbols.h"

#include "platform/grid/image_list.h"
#include "tests/support/printers.h"

#include <gmock/gmock.h>

namespace stored_symbols_test {
using namespace vd;
namespace icons = platform::grid::icons;

namespace {

struct Listed {
    QString symbol;
    int data;
    int info;
    bool operator==(const Listed&) const = default;
};
void PrintTo(const Listed& listed, std::ostream* os)
{
    *os << listed.symbol.toStdString() << " " << listed.data << "/" << listed.info;
}

std::vector<Listed> listed(const QStringList& infoNames, const QStringList& priceNames)
{
    std::vector<Listed> rows;
    for (const StoredSymbolEntry& entry : stored_symbols::listStoredSymbols(infoNames, priceNames))
        rows.push_back({entry.Symbol, stored_symbols::dataIcon(entry), stored_symbols::infoIcon(entry)});
    return rows;
}

} // namespace

TEST(StoredSymbols, each_symbol_shows_the_marks_of_the_files_it_has)
{
    EXPECT_THAT(listed({"_BHP.vdi", "_NAB.vdi"}, {"_NAB.vdd", "_CBA.vdd"}),
                ::testing::ElementsAre(Listed{"BHP", icons::kEmptySquare, icons::kInformation},
                                       Listed{"NAB", icons::kPriceData, icons::kInformation},
                                       Listed{"CBA", icons::kPriceData, icons::kEmptySquare}));
}

TEST(StoredSymbols, only_names_with_the_exact_lower_case_extensions_are_listed)
{
    EXPECT_THAT(listed({"_ABC.VDI", "_ABC.vdd", "notes.txt", ".vdi", "_.vdi", "_ .vdi"},
                       {"_ABC.VDD", "_XYZ.vdi", "_Q.vdd", "_  .vdd"}),
                ::testing::ElementsAre(Listed{"Q", icons::kPriceData, icons::kEmptySquare}));
    EXPECT_TRUE(listed({}, {}).empty());
}

TEST(StoredSymbols, a_price_file_marks_the_information_entry_of_its_exact_symbol)
{
    // "abc" is another symbol than "ABC": letter case counts in file names.
    EXPECT_THAT(listed({"_ABC.vdi"}, {"_abc.vdd", "_ABC.vdd"}),
                ::testing::ElementsAre(Listed{"ABC", icons::kPriceData, icons::kInformation},
                                       Listed{"abc", icons::kPriceData, icons::kEmptySquare}));
}

TEST(StoredSymbols, a_typed_symbol_needs_three_to_six_letters_or_digits)
{
    struct Case {
        const char* typed;
        bool accepted;
    };
    const Case cases[] = {
        {"ABC", true},      {"ABCDEF", true},   {"bhp", true},      {"A1B2", true},
        {"AB", false},      {"ABCDEFG", false}, {"", false},
        // Blanks count towards the length as typed; the symbol is the rest.
        {" ABC ", true},    {"ABCDEF ", false}, {" AB ", false},    {"A B C", false},
        // Nothing that could leave the folder or confuse a file name.
        {"../AB", false},   {"A/BC", false},    {"AB.C", false},    {"A%1B", false},
        {"ÄBC", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stored_symbols::isAcceptedTypedSymbol(QString::fromUtf8(c.typed)), c.accepted) << c.typed;
}
} // namespace stored_symbols_test
