#include "vd/html_views/modDesktop.h"

#include "vd/core/damaged_file.h"
#include "vd/core/fatal_error.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/installation.h"
#include "vd/core/record_codec.h"
#include "vd/core/record_file.h"
#include "vd/core/unusable_place.h"
#include "vd/html_views/html_views_context.h"
#include "vd/html_views/installed_desktop_sources.h"
#include "vd/market_data/data_file_io.h"
#include "platform/shell/desktop_panels.h"
#include "platform/ui/main_window.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

#include <cerrno>

namespace vd::modDesktop {
namespace {

constexpr const char* kModule = "modDesktop";

const QString kPageNotUpToDate = QStringLiteral("The page is not brought up to date.");

// The folder of the template `path` when its guard refuses it (a link, a
// file at its name, writable by others); nothing when it is usable, missing
// or outside the installation.
std::optional<GuardedFolder> refusedTemplateFolder(const QString& path)
{
    const QString folder = QFileInfo(path).path();
    if (!GuardedFolder::liesBelow(installationFolder(), folder))
        return std::nullopt;
    GuardedFolder opened = GuardedFolder::openIfPresent(installationFolder(), folder);
    if (opened.isOpen() || opened.refusal().isEmpty())
        return std::nullopt;
    return opened;
}

} // namespace

void PARSE_Html(const QString& templatePath, const QString& outputPath)
{
    guarded(kModule, "PARSE_Html", [&] {
        // A refused template folder is told once a run (the start has told
        // it already), not read through and not taken for a missing file.
        if (const auto refused = refusedTemplateFolder(templatePath)) {
            tellUnusablePlaceOnce(refusedFolderPlace(*refused, kPageNotUpToDate));
            return;
        }
        // Only a template with nothing at its name is missing: a link, a
        // folder or a fifo there is told by the read as what it is.
        if (const QFileInfo standing(templatePath); !standing.exists() && !standing.isSymLink()) {
            CD_frmMsgbox::VD_Msgbox(QStringLiteral("The requested file '") + templatePath
                                        + QStringLiteral("' does not exist."),
                                    0, QStringLiteral("Access Error"));
            return;
        }
        const std::optional<QString> read = READ_Html(templatePath);
        if (!read)
            return;
        QString text = *read;
        if (text.contains(html_views::kDesktopFileMarker))
            text = GENERATECONTENT_Desktop(text);
        else if (text.contains(html_views::kReportFileMarker))
            text = GENERATECONTENT_Report(text);
        WRITE_Html(outputPath, text);
    });
}

std::optional<QString> READ_Html(const QString& path)
{
    return guarded(kModule, "READ_Html", [&]() -> std::optional<QString> {
        // Never waiting on a fifo at the template's name.
        QByteArray bytes;
        if (readWholeFile(path, bytes) != FileRead::Ok) {
            damaged_file::reportUnopened(path, errno, QStringLiteral("The page made from it is not brought up to date."));
            return std::nullopt;
        }
        return fromCp1252(bytes);
    });
}

void WRITE_Html(const QString& path, const QString& text)
{
    guarded(kModule, "WRITE_Html", [&] {
        // Only a plain file of this user is replaced: a link (even to
        // nowhere), a folder, a fifo or a file it may not write standing at
        // the page's name is told and left as it is.
        const QByteArray page = toCp1252(text + QStringLiteral("\r\n"));
        if (!updatePlainFile(path, [&page](const QByteArray&) { return page; }))
            damaged_file::reportUnwritten(path, errno, kPageNotUpToDate);
    });
}

QString GENERATECONTENT_Desktop(const QString& text)
{
    return guarded(kModule, "GENERATECONTENT_Desktop",
                   [&] { return html_views::generateDesktopContent(text, desktopSources()); });
}

QString GENERATECONTENT_Report(const QString& /*text*/)
{
    return {};
}

void Startmenu_Hide()
{
    guarded(kModule, "Startmenu_Hide", [] {
        auto* window = platform::ui::MainWindow::current();
        if (!window)
            return;
        auto& guard = htmlViews().PanelGuard;
        if (!guard)
            guard = std::make_unique<platform::shell::PanelGuard>();
        guard->keepBelow(*window);
    });
}

void Startmenu_Show()
{
    guarded(kModule, "Startmenu_Show", [] {
        if (auto& guard = htmlViews().PanelGuard)
            guard->release();
    });
}

void DisableCtrlAltDelete(bool /*disable*/) {}

html_views::DesktopSources& desktopSources()
{
    auto& sources = htmlViews().DesktopSources;
    if (!sources)
        sources = std::make_unique<html_views::InstalledDesktopSources>();
    return *sources;
}

} // namespace vd::modDesktop
