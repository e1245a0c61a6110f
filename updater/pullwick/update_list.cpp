#include "updater/pullwick/update_list.h"

#include "vd/core/modFileManip.h"

#include <QFile>

#include <algorithm>

#include <climits>

namespace pullwick {

QStringList splitUpdateLines(const QString& text)
{
    if (text.contains(QStringLiteral("\r\n")))
        return text.split(QStringLiteral("\r\n"));
    if (text.contains(QLatin1Char('\r')))
        return text.split(QLatin1Char('\r'));
    return text.split(QLatin1Char('\n'));
}

std::int32_t selectionOf(const QString& fileName)
{
    const QString kind = fileName.left(3);
    if (kind == QLatin1String("_C_") || kind == QLatin1String("_H_") || kind == QLatin1String("_P_"))
        return 1;
    if (kind == QLatin1String("_S_"))
        return 2;
    return 3;
}

QString patchNameOf(const QString& url)
{
    const QString segment = url.mid(url.lastIndexOf(QLatin1Char('/')) + 1);
    return segment.left(segment.indexOf(QLatin1Char('.')));
}

namespace {

// The patch is stored through a copy written beside "<name>.pmu" under a
// longer name; that name, too, must fit in one folder entry.
bool fitsInAFolderEntry(const QString& name)
{
    const QString copy = vd::modFileManip::copyingPath(name + QStringLiteral(".pmu"));
    return QFile::encodeName(copy).size() <= NAME_MAX;
}

} // namespace

bool isPlainPatchName(const QString& name)
{
    const bool control = std::any_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
    return !name.isEmpty() && !control && name != QLatin1String("..") && !name.contains(QLatin1Char('/'))
           && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':')) && fitsInAFolderEntry(name);
}

std::vector<UpdateListEntry> parseUpdateList(const QString& text, const QStringList& marks)
{
    std::vector<UpdateListEntry> entries;
    for (const QString& line : splitUpdateLines(text)) {
        const QStringList fields = line.split(QStringLiteral("(|)"));
        if (fields.size() != 4)
            continue;
        const QString name = patchNameOf(fields[1]);
        if (!isPlainPatchName(name) || marks.contains(name + QStringLiteral(".pmu")))
            continue;
        entries.push_back({fields[1], fields[2], fields[3], fields[0], selectionOf(fields[1])});
    }
    return entries;
}

} // namespace pullwick
