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

bool isPatchAddress(const QString& url)
{
    return url.mid(url.lastIndexOf(QLatin1Char('.')) + 1) == QLatin1String("html");
}

namespace {

// The patch is stored through a copy written beside "<name>.pmu" under a
// longer name; that name, too, must fit in one folder entry.
bool fitsInAFolderEntry(const QString& name)
{
    const QString copy = vd::modFileManip::copyingPath(name + QStringLiteral(".pmu"));
    return QFile::encodeName(copy).size() <= NAME_MAX;
}

bool holdsControl(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// A "." or ".." level, an empty one, a leading "/" or a "\\" would take the
// address out of the folder of updates on the server. Only the levels count
// here: how long a name may be is a matter of the patch stored from it.
bool liesBelowTheAddress(const QString& fileName)
{
    const QStringList levels = fileName.split(QLatin1Char('/'));
    return !fileName.contains(QLatin1Char('\\'))
           && std::none_of(levels.begin(), levels.end(), [](const QString& level) {
                  return level.isEmpty() || level == QLatin1String(".") || level == QLatin1String("..");
              });
}

// Why the patch name cannot be stored, or nothing.
std::optional<QString> patchNameRefusal(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("it gives no file name");
    if (holdsControl(name))
        return QStringLiteral("it holds a control character");
    if (name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/'))
        || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')))
        return QStringLiteral("it would be stored outside the update folder");
    if (!fitsInAFolderEntry(name))
        return QStringLiteral("its name is too long for a file name");
    return std::nullopt;
}

} // namespace

std::optional<QString> fileNameRefusal(const QString& fileName)
{
    if (holdsControl(fileName))
        return QStringLiteral("it holds a control character");
    if (!liesBelowTheAddress(fileName))
        return QStringLiteral("it does not lie below the address of the updates");
    return patchNameRefusal(patchNameOf(fileName));
}

bool isPlainPatchName(const QString& name)
{
    return !patchNameRefusal(name);
}

std::vector<UpdateListEntry> parseUpdateList(const QString& text, const QStringList& marks, QStringList* refused)
{
    std::vector<UpdateListEntry> entries;
    for (const QString& line : splitUpdateLines(text)) {
        const QStringList fields = line.split(QStringLiteral("(|)"));
        if (fields.size() != 4)
            continue;
        if (const std::optional<QString> why = fileNameRefusal(fields[1])) {
            if (refused)
                refused->append(QStringLiteral("%1 (%2)").arg(fields[1], *why));
            continue;
        }
        if (marks.contains(patchNameOf(fields[1]) + QStringLiteral(".pmu")))
            continue;
        entries.push_back({fields[1], fields[2], fields[3], fields[0], selectionOf(fields[1])});
    }
    return entries;
}

} // namespace pullwick
