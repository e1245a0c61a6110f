/*
 * Runs a modal Qt file dialog built from a request and returns the chosen paths. The request
 * becomes dialog options, filters and a preselected name; an event filter moves the window when it
 * first shows, and a nested loop runs until the user finishes. The filter texts and the centring
 * arithmetic are plain functions that need no dialog.
 */
#include "platform/dialogs/file_dialog.h"

#include "platform/ui/nested_loops.h"

#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

#include <cmath>

namespace platform::dialogs {

namespace {

// Places the dialog once, when it first shows, then stands aside.
class PlaceOnFirstShow : public QObject {
public:
    explicit PlaceOnFirstShow(Placement placement)
        : m_placement(std::move(placement))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An empty placement leaves the dialog where it stands. The flag is set before the move,
        // so neither the move nor a later show places it again.
        if (event->type() == QEvent::Show && !m_placed && m_placement) {
            m_placed = true;
            auto* dialog = static_cast<QWidget*>(watched);
            dialog->move(m_placement(dialog->frameGeometry().size()));
        }
        return false;
    }

private:
    Placement m_placement;
    bool m_placed = false;
};

// The detail view's size, type and date columns keep the width of what they
// show: their fixed widths cut dates and types while the view has room.
void fitDetailColumnsToContents(QFileDialog& dialog)
{
    // Qt's own dialog names its detail view this way; if no such view is found, the widths stay as
    // they are.
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view)
        return;
    QHeaderView* header = view->header();
    // Starts at 1 because column 0, the file name, keeps its resize mode.
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

long long halfEven(double value)
{
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<long long>(std::nearbyint(value));
}

} // namespace

QStringList nameFilters(const QList<FileFilter>& filters)
{
    QStringList names;
    for (const FileFilter& filter : filters) {
        // "*.jpg;;*.png" becomes "*.jpg *.png": empty parts are dropped.
        const QString patterns = filter.Pattern.split(u';', Qt::SkipEmptyParts).join(u' ').trimmed();
        const QString description = filter.Description.trimmed();
        if (patterns.isEmpty() || description.endsWith(QLatin1Char('(') + patterns + QLatin1Char(')')))
            names << description;
        else
            names << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return names;
}

QPoint centredPosition(const QRect& area, const QSize& dialog)
{
    // An area at 0 that is 1001 wide and a dialog 400 wide give 300.5, rounded to 300.
    const double x = area.left() + area.width() / 2.0 - dialog.width() / 2.0;
    const double y = area.top() + area.height() / 2.0 - dialog.height() / 2.0;
    return {static_cast<int>(halfEven(x)), static_cast<int>(halfEven(y))};
}

QStringList runFileDialog(const FileDialogRequest& request, QWidget* owner, const Placement& placement)
{
    QFileDialog dialog(owner, request.title, request.initialFolder);
    // The program's own dialog widget, so that it can be placed like any window.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    const bool open = request.kind == FileDialogKind::Open;
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    if (open)
        dialog.setFileMode(request.allowMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    else
        dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    dialog.setOption(QFileDialog::DontResolveSymlinks, !request.followLinks);
    const QStringList filters = nameFilters(request.filters);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    fitDetailColumnsToContents(dialog);
    // Must live until exec() returns, as the dialog only points at it.
    PlaceOnFirstShow placer(placement);
    dialog.installEventFilter(&placer);
    const auto place = open ? ui::NestedLoop::OpenFileDialog : ui::NestedLoop::SaveFileDialog;
    if (ui::runNestedLoop(place, [&] { return dialog.exec(); }) != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

} // namespace platform::dialogs
