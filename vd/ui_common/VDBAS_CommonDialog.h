// The open-file and save-file dialogs of the program (the backup and restore
// dialogs use them). Callers set the shared settings (file types, flags,
// title, start folder, proposed name), which keep their values from call to
// call, then call ShowOpen or ShowSave. Each dialog is centred on its owner
// or on the screen when it first shows, and hands back the chosen files in a
// FileDialogResult. Both go through the modal seam.
#pragma once

#include "platform/dialogs/file_dialog.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>

class QWidget;

namespace vd {

// The chosen files of an open or save dialog.
struct FileDialogResult {
    // Number of chosen files; 0 when cancelled.
    std::int16_t Count = 0;
    // Names[1] to Names[Count]: the chosen file names without their folder
    // (element 0 is an unused empty text).
    QStringList Names{QString()};
    // The folder of the chosen files: with its closing "/" for one file,
    // without it for several.
    QString Folder;
    bool Cancelled = true;

    bool operator==(const FileDialogResult&) const = default;
};

// The settings shared by both dialogs and their callers.
struct FileDialogSettings {
    QList<platform::dialogs::FileFilter> Filters;
    std::int32_t Flags = 0;
    QString Title;
    QString InitialDir;
    // The name first shown. After a choice it holds the chosen file's path
    // (the folder, after a choice of several), so the next dialog opens there.
    QString FileName;

    void reset() { *this = FileDialogSettings{}; }
};

namespace VDBAS_CommonDialog {

// Flags of the dialogs (the values the program stores in Flags).
inline constexpr std::int32_t OFN_OVERWRITEPROMPT = 0x2;
inline constexpr std::int32_t OFN_HIDEREADONLY = 0x4;
inline constexpr std::int32_t OFN_ALLOWMULTISELECT = 0x200;
inline constexpr std::int32_t OFN_NODEREFERENCELINKS = 0x100000;
// The flags of every open dialog (several files allowed), and of a save
// dialog whose caller left Flags at 0 (asks before overwriting).
inline constexpr std::int32_t kOpenFlags = 0x382204;
inline constexpr std::int32_t kDefaultSaveFlags = 0x280006;
// The most names a result holds; a larger choice keeps its first 200.
inline constexpr int kMaxNames = 200;

// Held by the common dialogs' context (vd::commonDialogs().FileDialogs).
FileDialogSettings& settings();

// The open dialog (always kOpenFlags, several files allowed) and the save
// dialog (one file; the caller's flags, kDefaultSaveFlags when 0), over
// `owner`, centred on it with `centreOnForm` (and an owner), else on the
// screen. A choice makes its folder the process's current folder, so the
// bare names of the result are valid relative to it.
FileDialogResult ShowOpen(QWidget* owner, bool centreOnForm);
FileDialogResult ShowSave(QWidget* owner, bool centreOnForm);

// The result for the full paths of the chosen files (none: cancelled).
FileDialogResult fileDialogResult(const QStringList& chosenPaths);

// Where a dialog of `dialogSize` pixels goes: the middle of the screen, or
// the middle of the owner window (global pixel coordinates).
QPoint WinProcCenterScreen(QSize dialogSize);
QPoint WinProcCenterForm(QSize dialogSize, const QWidget& owner);

} // namespace VDBAS_CommonDialog
} // namespace vd
