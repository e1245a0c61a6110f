// The demo's companies as the program shows them on the demo installation:
// each symbol's sector and sub-sector, by name, in its information rows (the
// dialogs' information grid) and in its market grid row, read with the
// market's sector list loaded as a start loads it.
#include "tests/vd/shell/shell_program.h"

#include "vd/core/core_context.h"
#include "vd/core/modMain.h"
#include "vd/market_data/modSectors.h"
#include "vd/market_data/modStockData.h"
#include "vd/market_watch/market_rows.h"
#include "vd/security_info/information_rows.h"

#include <QDir>

#include <map>
#include <utility>

using namespace vd;

namespace {

using DemoProgram = ShellProgram;

// The text of the value row that follows a label row, empty when the label
// is not shown.
QString valueAfter(const InformationRows& rows, const QString& label)
{
    for (std::size_t k = 0; k + 1 < rows.size(); ++k) {
        if (rows[k].Style == InfoRowStyle::Label && rows[k].Text == label)
            return rows[k + 1].Text;
    }
    return QString();
}

} // namespace

TEST_F(DemoProgram, every_demo_symbol_shows_the_sector_and_sub_sector_of_its_company)
{
    const std::map<QString, std::pair<QString, QString>> expected = {
        {"ZQA", {"Materials", "Construction Materials"}},
        {"ZQB", {"Materials", "Paper & Forest Products"}},
        {"ZQC", {"Energy", "Oil, Gas & Consumable Fuels"}},
        {"ZQD", {"Industrials", "Transportation"}},
        {"ZQE", {"Consumer Staples", "Food, Beverage & Tobacco"}},
        {"ZQF", {"Financials", "Banks"}},
        {"ZQG", {"Information Technology", "Software & Services"}},
        {"ZQH", {"Health Care", "Health Care Equipment & Services"}},
        {"ZQJ", {"Communication Services", "Telecommunication Services"}},
        {"ZQK", {"Utilities", "Water Utilities"}},
        {"ZQL", {"Real Estate", "Equity Real Estate Investment Trusts"}},
        {"ZQM", {"Consumer Discretionary", "Consumer Discretionary Distribution & Retail"}},
    };
    copyStagedInstallation();
    copyDemoData();
    ASSERT_TRUE(modMain::setMarketPaths("ASX"));
    modSectors::STARTUP_Sectors();

    QStringList stored = QDir(core().InfoPath).entryList({"_*.vdi"}, QDir::Files, QDir::Name);
    for (QString& name : stored)
        name = name.mid(1, name.size() - 5);
    QStringList listed;
    for (const auto& [symbol, sector] : expected)
        listed << symbol;
    ASSERT_EQ(stored, listed) << "every stored symbol of the demo is checked";

    for (const auto& [symbol, sector] : expected) {
        SCOPED_TRACE(symbol.toStdString());
        const InformationRows rows = info_rows::symbolInformationRows(symbol);
        EXPECT_EQ(valueAfter(rows, "Sector:").toStdString(), sector.first.toStdString());
        EXPECT_EQ(valueAfter(rows, "Sub Sector:").toStdString(), sector.second.toStdString());
        const market_rows::MarketRow row =
            market_rows::marketRow(modStockData::READ_LastRecord(symbol), modStockData::READ_Info(symbol),
                                   SectorList(), market_rows::Precision::Double);
        EXPECT_EQ(row.Sector.toStdString(), sector.first.toStdString());
        EXPECT_EQ(row.SubSector.toStdString(), sector.second.toStdString());
    }
}
