// The symbol search over a market of 2,000 information files and 2,000
// price files, against `cat` of the information files, in alternating
// fresh-process pairs. The search text is in no field, so every file is
// read and compared in full.
#include "bench/support/paired_runs.h"
#include "bench/support/run_size.h"
#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/security_info/symbol_search.h"

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

const int kSymbols = vd::bench::sized(2000, 20);

QString g_infoFolder;
QString g_priceFolder;

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
}

void prepareMarket(const QString& root)
{
    g_infoFolder = root + QStringLiteral("/info");
    g_priceFolder = root + QStringLiteral("/price");
    QDir().mkpath(g_infoFolder);
    QDir().mkpath(g_priceFolder);
    for (int i = 0; i < kSymbols; ++i) {
        const QString symbol = QStringLiteral("S%1").arg(i, 4, 10, QLatin1Char('0'));
        vd::CompanyInfoRecord record;
        record.Symbol.assign(symbol);
        record.Name.assign(QStringLiteral("Company number %1 Limited").arg(i));
        record.Note.assign(QStringLiteral("A note on %1 that runs on for a while. ").arg(symbol).repeated(12));
        const QString info = g_infoFolder + QStringLiteral("/_%1.vdi").arg(symbol);
        writeFile(info, vd::encodeCompanyInfoRecord(record));
        // Price files of other symbols, so that the second pass adds results too.
        writeFile(g_priceFolder + QStringLiteral("/_P%1.vdd").arg(i, 4, 10, QLatin1Char('0')), QByteArray(48, '\0'));
    }
}

std::vector<vd::bench::PairedMeasure> open(const QString& root)
{
    g_infoFolder = root + QStringLiteral("/info");
    g_priceFolder = root + QStringLiteral("/price");
    std::vector<std::string> cat{"cat"};
    for (int i = 0; i < kSymbols; ++i)
        cat.push_back(QFile::encodeName(g_infoFolder + QStringLiteral("/_S%1.vdi").arg(i, 4, 10, QLatin1Char('0')))
                          .toStdString());
    return {{"Symbol search / cat", 0.2,
             [] {
                 if (!vd::searchSymbols(g_infoFolder, g_priceFolder, QStringLiteral("qqq")).isEmpty())
                     std::abort();
             },
             cat}};
}

} // namespace

int main(int argc, char** argv) { return vd::bench::pairedMain(argc, argv, {prepareMarket, open}); }
