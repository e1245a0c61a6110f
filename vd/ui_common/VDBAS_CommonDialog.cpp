/*
 * Runs the open and save file dialogs from one shared settings record. ShowOpen and ShowSave
 * settle the flags, then show() builds a request from the settings, gets the chosen paths from a
 * script or the real dialog, and turns them into a folder and names. A completed choice also
 * changes the program's current folder and the file name proposed next time, so each dialog
 * affects the one after it.
 */
#include "vd/ui_common/VDBAS_CommonDialog.h"

#include "platform/ui/modal_seam.h"
#include "platform/ui/screen.h"
#include "vd/core/fatal_error.h"
#include "vd/ui_common/common_dialogs_context.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace vd::VDBAS_CommonDialog {

namespace {

constexpr const char* kModule = "VDBAS_CommonDialog";

using platform::dialogs::FileDialogKind;

// Copies the shared settings and translates the flag bits. Multiple selection counts only for Open
// and the overwrite prompt only for Save, so a bit meant for the other kind has no effect.
platform::dialogs::FileDialogRequest requestFor(FileDialogKind kind, const FileDialogSettings& shared)
{
    platform::dialogs::FileDialogRequest request;
    request.kind = kind;
    request.filters = shared.Filters;
    request.initialFolder = shared.InitialDir;
    request.title = shared.Title;
    request.fileName = shared.FileName;
    request.allowMultiple = kind == FileDialogKind::Open && (shared.Flags & OFN_ALLOWMULTISELECT) != 0;
    request.confirmOverwrite = kind == FileDialogKind::Save && (shared.Flags & OFN_OVERWRITEPROMPT) != 0;
    // The flag is a negative one: links are followed unless it is set.
    request.followLinks = (shared.Flags & OFN_NODEREFERENCELINKS) == 0;
    return request;
}

// Describes the request for the modal seam, including the raw flags and the centring choice, which
// the request itself does not hold.
platform::ui::ModalRecord recordOf(const platform::dialogs::FileDialogRequest& request, std::int32_t flags,
                                   bool centreOnForm)
{
    platform::ui::ModalRecord record;
    record.box = request.kind == FileDialogKind::Open ? platform::ui::ModalBox::OpenFileDialog
                                                      : platform::ui::ModalBox::SaveFileDialog;
    record.title = request.title;
    record.text = request.fileName;
    record.type = flags;
    record.details = {{QStringLiteral("initialDir"), request.initialFolder},
                      {QStringLiteral("filters"), platform::dialogs::nameFilters(request.filters)},
                      {QStringLiteral("allowMultiple"), request.allowMultiple},
                      {QStringLiteral("confirmOverwrite"), request.confirmOverwrite},
                      {QStringLiteral("centreOnForm"), centreOnForm}};
    return record;
}

// The chosen paths: the script's answer, or the user's in the real dialog.
QStringList choose(const platform::dialogs::FileDialogRequest& request, std::int32_t flags, QWidget* owner,
                   bool centreOnForm)
{
    // A scripted answer takes the place of the whole dialog; an empty list in it counts as
    // cancelled.
    if (const auto scripted = platform::ui::modalSeam().intercept(recordOf(request, flags, centreOnForm), QVariant()))
        return scripted->toStringList();
    // The position is worked out later, when the dialog's size is known. If the owner is null or
    // gone by then, the dialog is centred on the screen instead.
    const QPointer<QWidget> centreOn(centreOnForm ? owner : nullptr);
    return platform::dialogs::runFileDialog(request, owner, [centreOn](QSize dialogSize) {
        return centreOn ? WinProcCenterForm(dialogSize, *centreOn) : WinProcCenterScreen(dialogSize);
    });
}

FileDialogResult show(FileDialogKind kind, QWidget* owner, bool centreOnForm)
{
    FileDialogSettings& shared = settings();
    const QStringList chosen = choose(requestFor(kind, shared), shared.Flags, owner, centreOnForm);
    // Save yields one file, so further paths, which a script could give, are dropped.
    FileDialogResult result = fileDialogResult(kind == FileDialogKind::Save ? chosen.mid(0, 1) : chosen);
    // Leaves before the current folder and the shared file name change, and before first() is
    // called on an empty list.
    if (result.Cancelled)
        return result;
    // As the platform's dialogs did: the chosen folder becomes the current
    // one, and the next dialog proposes what was chosen.
    QDir::setCurrent(QFileInfo(chosen.first()).absolutePath());
    shared.FileName = result.Count == 1 ? chosen.first() : result.Folder;
    return result;
}

} // namespace

FileDialogSettings& settings() { return commonDialogs().FileDialogs; }

// Splits paths into a folder and bare names. One path "/data/a.txt" gives the folder "/data/" with
// its slash, while several paths from there give "/data" without it. An empty list returns the
// result untouched, which show() takes as cancelled.
FileDialogResult fileDialogResult(const QStringList& chosenPaths)
{
    FileDialogResult result;
    if (chosenPaths.isEmpty())
        return result;
    result.Cancelled = false;
    if (chosenPaths.size() == 1) {
        const QString path = chosenPaths.first();
        // Without a slash the index is -1, so the folder becomes empty and the whole path is the
        // name.
        const qsizetype slash = path.lastIndexOf(u'/');
        result.Folder = path.left(slash + 1);
        result.Names << path.mid(slash + 1);
        result.Count = 1;
        return result;
    }
    result.Folder = QFileInfo(chosenPaths.first()).path();
    // The folder comes from the first path alone, so the paths are expected to share it; names
    // beyond kMaxNames are left out.
    for (const QString& path : chosenPaths.mid(0, kMaxNames))
        result.Names << QFileInfo(path).fileName();
    result.Count = static_cast<std::int16_t>(result.Names.size() - 1);
    return result;
}

FileDialogResult ShowOpen(QWidget* owner, bool centreOnForm)
{
    return guarded(kModule, "ShowOpen", [&] {
        // Overwrites flags the caller has set, unlike ShowSave, which puts in its defaults only
        // when the flags are 0.
        settings().Flags = kOpenFlags;
        return show(FileDialogKind::Open, owner, centreOnForm);
    });
}

FileDialogResult ShowSave(QWidget* owner, bool centreOnForm)
{
    return guarded(kModule, "ShowSave", [&] {
        if (settings().Flags == 0)
            settings().Flags = kDefaultSaveFlags;
        return show(FileDialogKind::Save, owner, centreOnForm);
    });
}

QPoint WinProcCenterScreen(QSize dialogSize)
{
    return guarded(kModule, "WinProcCenterScreen", [&] {
        return platform::dialogs::centredPosition(QRect(platform::ui::screenOrigin(), platform::ui::screenSizePixels()),
                                                  dialogSize);
    });
}

QPoint WinProcCenterForm(QSize dialogSize, const QWidget& owner)
{
    return guarded(kModule, "WinProcCenterForm", [&] {
        // The owner may be a control inside a form; window() finds its top-level window, and
        // frameGeometry() counts the frame in.
        const QWidget& window = *owner.window();
        return platform::dialogs::centredPosition(window.frameGeometry(), dialogSize);
    });
}

} // namespace vd::VDBAS_CommonDialog
