/*
 * Turns a relative name into the open folder that holds the file and the file's name in it.
 * programFileName checks and normalises the name, and entry opens one level after another from the
 * top, stopping at the first refusal.
 */
#include "updater/vendrel/program_folder.h"

#include "updater/vendrel/instruction_paths.h"

#include <QDir>
#include <QStringList>

namespace vendrel {

ProgramFolder::ProgramFolder(const QString& path)
    : m_top(vd::GuardedFolder::top(path))
{
}

std::optional<QString> programFileName(const QString& relative)
{
    if (!isTameRelativePath(relative))
        return std::nullopt;
    QStringList kept;
    for (const QString& level : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (level != QLatin1String("."))
            kept << level;
    }
    if (kept.isEmpty())
        return std::nullopt;
    return kept.join(QLatin1Char('/'));
}

ProgramEntry ProgramFolder::entry(const QString& relative, bool makeLevels) const
{
    ProgramEntry entry;
    const std::optional<QString> name = programFileName(relative);
    if (!name || !m_top.isOpen()) {
        entry.name = relative;
        entry.refusal = name ? m_top.refusal()
                             : QStringLiteral("%1 is not a file name below the program folder").arg(relative);
        return entry;
    }
    QStringList levels = name->split(QLatin1Char('/'));
    entry.name = levels.takeLast();
    if (levels.isEmpty()) {
        entry.top = &m_top;
        return entry;
    }
    // For "Help/en/new.txt" the first round opens "Help" from the top, as entry.level is not open
    // yet, and the second opens "en" from "Help".
    for (const QString& level : levels) {
        const vd::GuardedFolder& from = entry.level.isOpen() ? entry.level : m_top;
        entry.missing = !makeLevels && !from.exists(level);
        vd::GuardedFolder next = makeLevels ? from.subfolder(level) : from.existingSubfolder(level);
        // `from` may refer to entry.level itself, so the next level is opened in full before the
        // old one is overwritten.
        entry.level = std::move(next);
        if (!entry.level.isOpen()) {
            entry.refusal = entry.level.refusal();
            break;
        }
    }
    return entry;
}

} // namespace vendrel
