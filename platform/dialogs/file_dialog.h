// The standard open-file and save-file dialogs, shown modally over their
// owner. A placement callback decides where the dialog stands when it first
// shows, whatever position the window system would give it.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace platform::dialogs {

// One entry of the file-type list: "Archive Files (*.zip)" and "*.zip".
// Several patterns are separated by ";".
struct FileFilter {
    QString Description;
    QString Pattern;

    bool operator==(const FileFilter&) const = default;
};

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    QList<FileFilter> filters;
    QString initialFolder;
    QString title;
    // The file name first shown: a bare name (in the initial folder) or a path.
    QString fileName;
    bool allowMultiple = false;     // open only
    bool confirmOverwrite = false;  // save only
    bool followLinks = true;        // false: a chosen link is returned as the link
};

// Where the dialog goes, given its size in pixels: the top-left corner in
// global coordinates.
using Placement = std::function<QPoint(QSize dialogSize)>;

// Shows the dialog and waits for the user. Returns the full paths of the
// chosen files in the order the dialog gives them; empty when cancelled.
QStringList runFileDialog(const FileDialogRequest& request, QWidget* owner, const Placement& placement);

// The filter list as the dialog takes it: "Description (patterns)", the
// patterns separated by blanks; a description that already ends in its
// patterns in parentheses is taken as it is.
QStringList nameFilters(const QList<FileFilter>& filters);

// The top-left corner that centres `dialog` on `area`: the exact middle,
// rounded to the nearest pixel, halves to even.
QPoint centredPosition(const QRect& area, const QSize& dialog);

} // namespace platform::dialogs
