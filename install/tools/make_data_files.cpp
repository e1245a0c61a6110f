// Build-time tool: turns the readable source tables of install/source into
// the binary record files installed with the program.
//
//   vd_make_data_files markets <markets.txt> <Markets.vdm>
//   vd_make_data_files sectors <sectors.txt> <Sectors.vds>
//   vd_make_data_files providers <web_content.txt> <provider.vdn>
#include "vd/core/guarded_folder.h"
#include "vd/core/record_codec.h"
#include "vd/core/record_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr int kMarketRecordLength = 182;
constexpr int kSectorRecordLength = 104;
constexpr int kProviderRecordLength = 350;

// The lines of a source table without comments and blank lines.
QStringList tableLines(const QString& path, bool* ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly | QIODevice::Text);
    QStringList lines;
    QTextStream in(&file);
    while (*ok && !in.atEnd()) {
        const QString line = in.readLine();
        if (!line.trimmed().isEmpty() && !line.trimmed().startsWith(u'#'))
            lines << line;
    }
    return lines;
}

bool makeMarkets(const QStringList& lines, QByteArray& out)
{
    for (const QString& line : lines) {
        const QStringList fields = line.split(u'|');
        bool iconOk = false;
        const int icon = fields.value(2).trimmed().toInt(&iconOk);
        if (fields.size() != 3 || !iconOk)
            return false;
        vd::RecordWriter record(kMarketRecordLength);
        record.putText(0, 30, fields[0].trimmed());
        record.putText(30, 150, fields[1].trimmed());
        record.putInt16(180, static_cast<std::int16_t>(icon));
        out += record.bytes();
    }
    return true;
}

bool makeSectors(const QStringList& lines, QByteArray& out)
{
    for (const QString& line : lines) {
        const bool isSector = !line.startsWith(u' ');
        vd::RecordWriter record(kSectorRecordLength);
        record.putText(0, 100, line.trimmed());
        record.putInt16(100, -1);                        // in use
        record.putInt16(102, isSector ? -1 : 0);         // begins a sector
        out += record.bytes();
    }
    return true;
}

bool makeProviders(const QStringList& lines, QByteArray& out)
{
    for (const QString& line : lines) {
        const qsizetype bar = line.indexOf(u'|');
        if (bar < 0)
            return false;
        vd::RecordWriter record(kProviderRecordLength);
        record.putText(0, 50, line.left(bar).trimmed());
        record.putText(50, 300, line.mid(bar + 1).trimmed());
        out += record.bytes();
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: vd_make_data_files markets|sectors|providers <source> <target>\n");
        return 2;
    }
    const QString kind = QString::fromLocal8Bit(argv[1]);
    bool ok = false;
    const QStringList lines = tableLines(QString::fromLocal8Bit(argv[2]), &ok);
    QByteArray records;
    if (ok)
        ok = kind == QLatin1String("markets") ? makeMarkets(lines, records)
           : kind == QLatin1String("sectors") ? makeSectors(lines, records)
           : kind == QLatin1String("providers") ? makeProviders(lines, records)
                                                : false;
    // The target lies in a folder the tool is told to write in, not in an
    // installation: it is written through that folder, held open.
    const QFileInfo target(QString::fromLocal8Bit(argv[3]));
    const vd::GuardedFolder folder = vd::GuardedFolder::top(target.absolutePath());
    if (ok)
        ok = folder.isOpen() && vd::rewriteFileAtomically(folder.handlePath() + target.fileName(), records);
    if (!ok)
        std::fprintf(stderr, "vd_make_data_files: could not make %s from %s\n", argv[3], argv[2]);
    return ok ? 0 : 1;
}
