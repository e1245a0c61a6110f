/*
 * Runs the symbol search over real files in a temporary folder and checks which symbols come back,
 * in what order and with which match marks. The fixture writes encoded information records into
 * one folder and price files into another, and each test then passes both folders and a text to
 * searchSymbols. Information files are matched by the fields inside them, price files by their
 * names alone. A mark of -1 means that the text was found in that field, 0 that it was not.
 */
#include "vd/security_info/symbol_search.h"

#include "vd/market_data/CompanyInfoRecord.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace symbol_search_test {
using namespace vd;

namespace {

// Gives each test its own pair of empty folders, deleted with the fixture. The helpers build file
// names in the form the search expects: an underscore, the symbol and the extension.
class SymbolSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath(QStringLiteral("info"));
        QDir(root.path()).mkpath(QStringLiteral("price"));
    }

    void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        // A fatal assertion in a helper leaves only the helper. The test goes on, with the failure
        // already recorded.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void info(const char* symbol, const char* name, const char* note = "")
    {
        CompanyInfoRecord record;
        record.Symbol.assign(QString::fromLatin1(symbol));
        record.Name.assign(QString::fromLatin1(name));
        record.Note.assign(QString::fromLatin1(note));
        writeFile(infoFolder() + QStringLiteral("/_%1.vdi").arg(QString::fromLatin1(symbol)),
                  encodeCompanyInfoRecord(record));
    }
    // The content is a single byte because only the name of a price file matters to these tests.
    void price(const QString& fileName) { writeFile(priceFolder() + QLatin1Char('/') + fileName, "x"); }

    QString infoFolder() const { return root.path() + QStringLiteral("/info"); }
    QString priceFolder() const { return root.path() + QStringLiteral("/price"); }

    // For tests that do not depend on the order. Duplicates collapse here, so a test that counts
    // rows must use the list itself.
    QSet<QString> symbols(const QList<SymbolSearchResult>& results)
    {
        QSet<QString> set;
        for (const SymbolSearchResult& r : results)
            set.insert(r.Symbol);
        return set;
    }
    QList<SymbolSearchResult> search(const char* text)
    {
        return searchSymbols(infoFolder(), priceFolder(), QString::fromLatin1(text));
    }

    QTemporaryDir root;
};

} // namespace

TEST_F(SymbolSearch, information_files_match_any_field_ignoring_case_with_up_to_three_marks)
{
    info("BHP", "BHP Billiton", "bhp reports in August");
    info("RIO", "Rio Tinto", "");
    info("WBC", "Westpac", "a bank like nab");
    const QList<SymbolSearchResult> all = search("bhp");
    ASSERT_EQ(all.size(), 1);
    // The three numbers are the marks for symbol, name and note. Here the text is in all three
    // fields, yet the file gives one row and not three.
    EXPECT_EQ(all[0], (SymbolSearchResult{QStringLiteral("BHP"), QStringLiteral("BHP Billiton"), -1, -1, -1}));

    const QList<SymbolSearchResult> note = search("Nab");
    ASSERT_EQ(note.size(), 1);
    EXPECT_EQ(note[0], (SymbolSearchResult{QStringLiteral("WBC"), QStringLiteral("Westpac"), 0, 0, -1}));

    const QList<SymbolSearchResult> name = search("tint");
    ASSERT_EQ(name.size(), 1);
    EXPECT_EQ(name[0].InName, -1);
    EXPECT_EQ(name[0].InSymbol, 0);

    // A blank is in every padded field: every information file is listed.
    EXPECT_EQ(symbols(search(" ")), (QSet<QString>{"BHP", "RIO", "WBC"}));
    EXPECT_TRUE(search("zzz").isEmpty());
}

TEST_F(SymbolSearch, price_files_add_symbols_not_found_yet_after_the_information_files)
{
    info("BHP", "BHP Billiton");
    price(QStringLiteral("_BHP.vdd"));
    price(QStringLiteral("_BHPO.vdd"));
    price(QStringLiteral("_bhpx.vdd")); // its own letter case does not hold "BHP"
    price(QStringLiteral("_.vd"));      // too short to hold a symbol
    const QList<SymbolSearchResult> results = search("bhp");
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(results[0].Symbol, QStringLiteral("BHP"));
    // BHP has a price file too but is not listed twice, since its information file already gave
    // it. BHPO is known from its file name only, so its name is empty and just the symbol is
    // marked.
    EXPECT_EQ(results[1], (SymbolSearchResult{QStringLiteral("BHPO"), QString(), -1, 0, 0}));
}

TEST_F(SymbolSearch, unreadable_or_foreign_files_are_skipped)
{
    info("ANZ", "ANZ Bank");
    // Both files are full of the searched letter, so they are absent because they were skipped and
    // not because nothing in them matched.
    writeFile(infoFolder() + QStringLiteral("/_SHORT.vdi"), QByteArray(40, 'A'));
    writeFile(infoFolder() + QStringLiteral("/_UPPER.VDI"), QByteArray(3290, 'A'));
    EXPECT_EQ(symbols(search("a")), (QSet<QString>{"ANZ"}));
    EXPECT_TRUE(searchSymbols(root.path() + QStringLiteral("/missing"), root.path() + QStringLiteral("/none"),
                              QStringLiteral("A"))
                    .isEmpty());
}

// Plain ASCII fields are upper-cased byte by byte; a field with any other
// letter takes the text route, where one letter may upper-case into two.
// Either way a field holds the text exactly when its upper-cased text does.
TEST_F(SymbolSearch, letters_beyond_ascii_and_the_characters_beside_the_alphabet_match_as_text_does)
{
    // The characters beside the alphabet differ from each other by the same bit as a small and a
    // capital letter: ` is 0x60 and @ is 0x40. Upper-casing that cleared this bit in every byte
    // would wrongly find A@B in a`b. The sharp s literal is split in two because the hex escape
    // would otherwise take the following e as one more digit.
    const struct {
        const char* name; // Windows-1252 text
        const char* text;
    } cases[] = {
        {"M\xfcller AG", "m\xfc"}, {"M\xfcller AG", "LLER"}, {"Stra\xdf" "e Holdings", "strasse"},
        {"abc{xyz", "C{X"},       {"a`b@c", "A`B@C"},       {"a`b", "A@B"}, {"[z]", "{Z}"},
        {"Plain Name", "PLAIN n"},
    };
    for (const auto& c : cases) {
        // Each pass writes over the same file, so the folder holds one record and the first result
        // can only be that one.
        info("ONE", c.name);
        const QString text = QString::fromLatin1(c.text);
        // The expected answer comes from Qt's own upper-casing of the whole text. For the sharp s
        // it gives STRASSE, which holds the searched text although the stored name has one letter
        // fewer.
        const bool holds = QString::fromLatin1(c.name).toUpper().contains(text.toUpper());
        const QList<SymbolSearchResult> results = searchSymbols(infoFolder(), priceFolder(), text);
        EXPECT_EQ(!results.isEmpty() && results[0].InName == -1, holds) << c.name << " / " << c.text;
    }
}

// The folders are read once with the entry types they give. What is searched
// must be what a listing of their files holds, in its order (by name, letter
// case ignored): links that lead to a file count; hidden entries, folders,
// pipes and broken links do not.
TEST_F(SymbolSearch, the_results_follow_the_listing_of_the_folders_files)
{
    for (const char* symbol : {"EEE", "aaa", "CCC", "FFF", "DDD", "BBB"})
        info(symbol, "Common Name");
    const QString infoDir = infoFolder();
    ASSERT_TRUE(QFile::copy(infoDir + QStringLiteral("/_aaa.vdi"), infoDir + QStringLiteral("/.hidden.vdi")));
    ASSERT_TRUE(QFile::link(infoDir + QStringLiteral("/_BBB.vdi"), infoDir + QStringLiteral("/_LINK.vdi")));
    ASSERT_TRUE(QFile::link(infoDir + QStringLiteral("/_NONE.vdi"), infoDir + QStringLiteral("/_BROKEN.vdi")));
    ASSERT_TRUE(QDir(infoDir).mkdir(QStringLiteral("_FOLDER.vdi")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(infoDir + QStringLiteral("/_PIPE.vdi")).constData(), 0600), 0);
    price(QStringLiteral("_COMMONA.vdd"));
    price(QStringLiteral(".COMMONH.vdd"));
    ASSERT_TRUE(QDir(priceFolder()).mkdir(QStringLiteral("_COMMONF.vdd")));
    ASSERT_TRUE(QFile::link(priceFolder() + QStringLiteral("/_COMMONA.vdd"), priceFolder() + QStringLiteral("/_COMMONL.vdd")));

    // NoSort tells entryList to use the QDir's own order, which by default is by name with letter
    // case ignored. It does not mean an unsorted list.
    const auto listed = [](const QString& folder) {
        return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    };
    QStringList expected;
    // The link's target holds the symbol BBB, and the result shows the symbol in the record, not
    // the one in the file name. BBB is therefore expected twice: two information files with the
    // same symbol both give a row.
    for (const QString& name : listed(infoDir))
        expected << (name == QLatin1String("_LINK.vdi") ? QStringLiteral("BBB") : name.mid(1, 3));
    // Guards the expectation itself: in plain byte order the capital letters would come before
    // aaa.
    ASSERT_EQ(expected.first(), QStringLiteral("aaa"));
    // Takes off the underscore and the four characters of the extension: _COMMONA.vdd has 12
    // characters, so 7 are kept from position 1, giving COMMONA.
    for (const QString& name : listed(priceFolder()))
        expected << name.mid(1, name.size() - 5);
    QStringList found;
    for (const SymbolSearchResult& result : search("common"))
        found << result.Symbol;
    EXPECT_EQ(found, expected);
    // Six stored records, one link to a record, one price file and one link to it make nine.
    EXPECT_EQ(found.size(), 9);
}
} // namespace symbol_search_test
