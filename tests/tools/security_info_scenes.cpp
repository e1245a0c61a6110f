// Scenes of the symbol search: results found in the symbol, the name and
// the note, and a symbol known only by its price file.
#include "tests/tools/render_registry.h"

#include "platform/grid/grid.h"

#include "vd/core/core_context.h"
#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/security_info/CD_frmEquityLookup.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

using namespace vd;

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// A market folder of a few symbols, made once for the tool's run.
void sceneMarket()
{
    static QTemporaryDir root;
    core().InfoPath = root.path() + QStringLiteral("/Info/");
    core().PriceDataPath = root.path() + QStringLiteral("/Price/");
    QDir().mkpath(core().InfoPath);
    QDir().mkpath(core().PriceDataPath);
    const char* const symbols[][3] = {
        {"BHP", "BHP Billiton Limited", "Results in August"},
        {"BHPCA", "BHP Call Warrant", ""},
        {"NAB", "National Australia Bank", "Watch the BHP exposure"},
    };
    for (const auto& s : symbols) {
        CompanyInfoRecord record;
        record.Symbol.assign(QString::fromLatin1(s[0]));
        record.Name.assign(QString::fromLatin1(s[1]));
        record.Note.assign(QString::fromLatin1(s[2]));
        writeFile(core().InfoPath + QStringLiteral("_%1.vdi").arg(QString::fromLatin1(s[0])),
                  encodeCompanyInfoRecord(record));
    }
    writeFile(core().PriceDataPath + QStringLiteral("_BHPO.vdd"), QByteArray(48, '\0'));
}

} // namespace

VD_RENDERABLE("CD_frmEquityLookup")
{
    sceneMarket();
    static QLineEdit target;
    auto* lookup = CD_frmEquityLookup::Invoke_Lookup(target);
    lookup->txtInput->setText(QStringLiteral("bhp"));
    lookup->lblLookup_Click();
    lookup->lstResults->setSelectedRow(2);
    return lookup;
}
