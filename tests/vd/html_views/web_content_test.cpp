// The quote-page lookup table from Settings.vdn and the provider files, and
// the addresses it makes for a symbol.
#include "vd/html_views/modBrowser.h"

#include "tests/support/modal_script.h"
#include "tests/support/program/temp_installation.h"
#include "vd/core/core_context.h"
#include "vd/core/record_codec.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace web_content_test {
using namespace vd;
using vd::modBrowser::WebContentTable;
using vd::modBrowser::webContentAddress;

namespace {

// Lays out each pair as one record of two fixed-width text fields, the second beginning where the
// first ends, and joins the records without separators. Provider files use 50 + 300, choice files
// 50 + 50. An empty list gives an empty file.
QByteArray records(const QList<std::pair<QString, QString>>& rows, int first, int second)
{
    QByteArray bytes;
    for (const auto& [a, b] : rows) {
        RecordWriter record(first + second);
        record.putText(0, first, a);
        record.putText(first, second, b);
        bytes += record.bytes();
    }
    return bytes;
}

// A test writes choices for a market with choose(), then calls ReadWebContent, which looks each
// one up in the provider files of the current folder and fills the shared table. The table is read
// through tableNames() or webContentAddress(). Files written after that call have no effect until
// the next one.
class WebContentTest : public TempInstallation {
protected:
    void SetUp() override
    {
        TempInstallation::SetUp();
        useMarket(QStringLiteral("ASX"));
        // One provider with the cases the tests need: both placeholders, one used twice, an
        // address without any, and two entries of one name. "Full" is 24 characters of host and
        // 276 of x, exactly the 300 of its field, so no padding marks its end.
        writeFile(QStringLiteral("Data/Web Content/ASX/Finance.vdn"),
                  records({{"Quote", "https://www.example.com/q?s=__SYMBOL__&l=__FIRSTLETTER__"},
                           {"Chart", "https://www.example.com/__FIRSTLETTER__/__SYMBOL__/__SYMBOL__.png"},
                           {"Plain", "https://www.example.com/plain"},
                           {"Full", "https://www.example.com/" + QString(300 - 24, QLatin1Char('x'))},
                           {"Quote", "https://www.example.com/second"}},
                          50, 300));
    }
    void TearDown() override
    {
        // The path belongs to the program's shared context and would otherwise still name this
        // test's folder once the installation is gone.
        core().WebContentPath.clear();
        TempInstallation::TearDown();
    }
    // Switches the folder and creates it, but does not read it: the table keeps the former
    // market's entries until ReadWebContent is called.
    void useMarket(const QString& code)
    {
        core().WebContentPath = path(QStringLiteral("Data/Web Content/") + code + QStringLiteral("/"));
        QDir().mkpath(core().WebContentPath);
    }
    // Each choice is a provider name and an entry name. The file goes to the market named here,
    // which need not be the current one.
    void choose(const QString& market, const QList<std::pair<QString, QString>>& choices)
    {
        writeFile(QStringLiteral("Data/Web Content/") + market + QStringLiteral("/Settings.vdn"),
                  records(choices, 50, 50));
    }
    // Stored names are padded to the width of their field, so they are trimmed for comparison. The
    // order is that of the table.
    QStringList tableNames() const
    {
        QStringList names;
        for (const auto& entry : WebContentTable())
            names << entry.Name.trimmed();
        return names;
    }
};

TEST_F(WebContentTest, MissingChoiceFileIsCreatedEmpty)
{
    modBrowser::ReadWebContent();
    EXPECT_TRUE(WebContentTable().isEmpty());
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("Data/Web Content/ASX/Settings.vdn"))).isFile());
    // The new file holds no record at all, which is a valid choice file that selects nothing.
    EXPECT_EQ(QFileInfo(path(QStringLiteral("Data/Web Content/ASX/Settings.vdn"))).size(), 0);
}

TEST_F(WebContentTest, ChoicesFindTheirFirstProviderEntryByExactName)
{
    // Of six choices three are found. "quote" differs in case, "Missing" has no file and "Nothing"
    // no entry. The blanks around " Finance " are dropped before the file is looked for, and the
    // repeated choice at the end is kept as a second row.
    choose(QStringLiteral("ASX"), {{"Finance", "Quote"},
                                   {"Finance", "quote"},
                                   {"Missing", "Quote"},
                                   {"Finance", "Nothing"},
                                   {" Finance ", "Chart"},
                                   {"Finance", "Quote"}});
    modBrowser::ReadWebContent();
    EXPECT_EQ(tableNames(), (QStringList{"Quote", "Chart", "Quote"}));
    EXPECT_EQ(WebContentTable().at(0).Name.size(), 50) << "the choice's padded name";
    // Finance holds two entries called Quote; the address with the placeholders is the earlier
    // one. BHP fills the symbol and B the first letter.
    EXPECT_EQ(*webContentAddress(QStringLiteral("Quote"), QStringLiteral("BHP")),
              QStringLiteral("https://www.example.com/q?s=BHP&l=B")) << "the first of two entries of one name";
}

// A choice file that cannot be opened (a link to nowhere where it stands)
// leaves the lookup empty, once told which file and why; no file is made
// where the link leads.
TEST_F(WebContentTest, AChoiceFileThatCannotBeOpenedIsToldAndLeftAsItIs)
{
    const QString choices = path("Data/Web Content/ASX/Settings.vdn");
    // The link's target does not exist. A plain open for writing could create the file there,
    // which the last check of this test rules out.
    ASSERT_TRUE(QFile::link(path("nowhere"), choices));
    ModalScript script;
    script.answerMessageBox(1);
    modBrowser::ReadWebContent();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.shown()[0].text.contains(choices + " cannot be opened and was not read: it is a link."))
        << script.shown()[0].text.toStdString();
    EXPECT_TRUE(WebContentTable().isEmpty());
    // The link itself is neither removed nor replaced by an empty file, unlike a choice file that
    // is simply missing.
    EXPECT_TRUE(QFileInfo(choices).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(path("nowhere")));
}

TEST_F(WebContentTest, AddressForASymbol)
{
    choose(QStringLiteral("ASX"), {{"Finance", "Quote"}, {"Finance", "Chart"}, {"Finance", "Plain"}, {"Finance", "Full"}});
    modBrowser::ReadWebContent();
    struct Case {
        QString name;
        QString symbol;
        // Empty when the name is not in the table, which differs from an address that merely has
        // nothing to fill in.
        std::optional<QString> address;
    } cases[] = {
        {"Chart", "BHP", "https://www.example.com/B/BHP/BHP.png"},
        {"Chart", "", "https://www.example.com///.png"},
        {"Plain", "BHP", "https://www.example.com/plain"},
        {"Full", "BHP", "https://www.example.com/" + QString(276, QLatin1Char('x'))},
        {" Quote", "BHP", std::nullopt},
        {"QUOTE", "BHP", std::nullopt},
    };
    // An empty symbol empties both placeholders, so "/", "/" and "/" meet before ".png". "Full"
    // comes back with all 300 characters. The last two names fail because a leading blank and the
    // case both count in the lookup.
    for (const Case& c : cases)
        EXPECT_EQ(webContentAddress(c.name, c.symbol), c.address) << c.name.toStdString();
}

TEST_F(WebContentTest, AnotherMarketHasItsOwnChoices)
{
    choose(QStringLiteral("ASX"), {{"Finance", "Quote"}});
    modBrowser::ReadWebContent();
    // The folder has to change before the second read, since ReadWebContent takes the market from
    // the path alone.
    useMarket(QStringLiteral("NZX"));
    writeFile(QStringLiteral("Data/Web Content/NZX/Kiwi.vdn"), records({{"News", "https://www.example.com/n"}}, 50, 300));
    choose(QStringLiteral("NZX"), {{"Kiwi", "News"}});
    modBrowser::ReadWebContent();
    // Only the new market's entry is left: a read replaces the table instead of adding to it.
    EXPECT_EQ(tableNames(), QStringList{"News"});
}

// A provider is a file name in the market's own folder: a choice naming one
// that would lead elsewhere is left out with one box naming it, even where
// a provider file waits at the place it leads to; the other choices stand.
TEST_F(WebContentTest, ProvidersThatAreNoPlainFileNameAreLeftOutWithOneBox)
{
    // Three steps up from Data/Web Content/ASX is the installation's root, so the first choice
    // below leads exactly to this file. It holds a matching entry, so the choice would succeed if
    // the name were followed.
    writeFile(QStringLiteral("out/secret.vdn"), records({{"Quote", "https://www.example.com/secret"}}, 50, 300));
    // The fourth name has a tab inside it, which trimming at the ends cannot remove, so it is
    // refused as well.
    choose(QStringLiteral("ASX"), {{"../../../out/secret", "Quote"},
                                   {"Finance", "Chart"},
                                   {"..", "Quote"},
                                   {QString("Fin") + QChar(9) + "ance", "Quote"}});
    ModalScript script;
    // A single answer is enough, because all refused choices are gathered into one box.
    script.answerMessageBox(1);
    modBrowser::ReadWebContent();
    EXPECT_EQ(tableNames(), QStringList{"Chart"});
    const auto boxes = script.shown(platform::ui::ModalBox::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Refused Web Content"));
    // Choices are counted from 1 in the order of the file. The box names the file and both refused
    // choices.
    for (const char* named : {"Settings.vdn", "Choice 1, provider \"../../../out/secret\"", "Choice 4"})
        EXPECT_TRUE(boxes[0].text.contains(QString::fromUtf8(named))) << named << "\n" << boxes[0].text.toStdString();
    // ".." with its extension is the plain name "...vdn", a missing provider.
    EXPECT_FALSE(boxes[0].text.contains("Choice 2") || boxes[0].text.contains("Choice 3"));
}

} // namespace
} // namespace web_content_test
