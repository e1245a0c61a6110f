// The quote-page lookup of modBrowser.
#include "vd/html_views/modBrowser.h"

#include "vd/core/core_context.h"
#include "vd/core/damaged_file.h"
#include "vd/core/fatal_error.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/record_codec.h"
#include "vd/core/record_file.h"
#include "vd/core/window_hooks.h"
#include "platform/browser/web_browser.h"
#include "vd/html_views/VIEW_frmWeb.h"
#include "vd/html_views/html_views_context.h"
#include "platform/ui/platform_message_box.h"

#include <QDir>
#include <QFile>

#include <cerrno>

namespace vd::modBrowser {
namespace {

constexpr const char* kModule = "modBrowser";
constexpr int kChoiceLength = 100;
constexpr int kProviderLength = 350;
constexpr int kNameWidth = 50;
constexpr int kUrlWidth = 300;
constexpr int kWebView = 4;

QList<WebContentEntry>& table() { return htmlViews().WebContent; }

// What a file of the lookup that cannot be read leaves out in this run.
const QString kLeftOut = QStringLiteral("The web content it lists is not offered in this run.");

// The whole records of a file; none, and the user told why, when it cannot
// be read.
QList<QByteArray> readRecords(const QString& path, int length)
{
    QList<QByteArray> records;
    if (!readAllRecords(path, length, records)) {
        damaged_file::reportUnopened(path, errno, kLeftOut);
        return {};
    }
    // Whole records only.
    records = records.mid(0, static_cast<int>(recordCount(path, length)));
    return records;
}

// False, and the user told why, when the choice file is missing and cannot
// be created (a link to nowhere stands at its name, for instance).
bool ensureChoiceFile(const QString& path)
{
    if (QFile::exists(path))
        return true;
    QFile file;
    if (openForUpdate(file, path))
        return true;
    damaged_file::reportUnopened(path, errno, kLeftOut);
    return false;
}

// Adds the entry a choice names. A provider that is not one plain file name
// would lead out of the web-content folder, so its choice is left out and
// the reason joins `refused`.
void addChosenEntry(const QByteArray& choice, qsizetype number, QStringList& refused)
{
    const RecordReader reader(choice);
    const QString provider = reader.textAt(0, kNameWidth).trimmed();
    const QString entryName = reader.textAt(kNameWidth, kNameWidth);
    if (const QString why = GuardedFolder::nameRefusal(provider + QStringLiteral(".vdn")); !why.isEmpty()) {
        refused << QStringLiteral("Choice %1, provider \"%2\": the file name %3.").arg(number).arg(provider, why);
        return;
    }
    // A provider without a file offers nothing; anything else at its name
    // (a link, a folder, a fifo) is told by the read.
    const QString path = core().WebContentPath + provider + QStringLiteral(".vdn");
    for (const QByteArray& record : readRecords(path, kProviderLength)) {
        const RecordReader entry(record);
        if (entry.textAt(0, kNameWidth).trimmed() == entryName.trimmed()) {
            table().push_back({entryName, entry.textAt(kNameWidth, kUrlWidth)});
            return;
        }
    }
}

void reportRefusedChoices(const QString& choices, const QStringList& refused)
{
    if (refused.isEmpty())
        return;
    platform::ui::platformMessageBox(
        QStringLiteral("The web content choices %1 name providers that cannot be used; they are left out:\n%2")
            .arg(QDir::toNativeSeparators(choices), refused.join(QLatin1Char('\n'))),
        QStringLiteral("Refused Web Content"));
}

} // namespace

const QList<WebContentEntry>& WebContentTable()
{
    return table();
}

void ReadWebContent()
{
    guarded(kModule, "ReadWebContent", [] {
        table().clear();
        const QString choices = core().WebContentPath + QStringLiteral("Settings.vdn");
        if (!ensureChoiceFile(choices))
            return;
        const QList<QByteArray> records = readRecords(choices, kChoiceLength);
        QStringList refused;
        for (qsizetype k = 0; k < records.size(); ++k)
            addChosenEntry(records[k], k + 1, refused);
        reportRefusedChoices(choices, refused);
    });
}

void Startup_WebContent()
{
    guarded(kModule, "Startup_WebContent", [] { ReadWebContent(); });
}

std::optional<QString> webContentAddress(const QString& name, const QString& symbol)
{
    for (const WebContentEntry& entry : table()) {
        if (entry.Name.trimmed() != name)
            continue;
        QString address = entry.URL;
        address.replace(QStringLiteral("__SYMBOL__"), symbol);
        address.replace(QStringLiteral("__FIRSTLETTER__"), symbol.left(1));
        return address.trimmed();
    }
    return std::nullopt;
}

void AccessWebContent(const QString& name, const QString& symbol)
{
    guarded(kModule, "AccessWebContent", [&] {
        const auto address = webContentAddress(name, symbol);
        if (!address)
            return;
        callHook(windowHooks().switchView, kWebView);
        VIEW_frmWeb::instance().Browser().Navigate(*address);
    });
}

} // namespace vd::modBrowser
