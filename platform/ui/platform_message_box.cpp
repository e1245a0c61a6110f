#include "platform/ui/platform_message_box.h"

#include "platform/ui/modal_seam.h"
#include "platform/ui/nested_loops.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace platform::ui {

namespace {
constexpr int kOkOnly = 0;
constexpr int kOk = 1;
} // namespace

bool platformMessageBox(const QString& text, const QString& title, PlatformBoxIcon icon)
{
    ModalRecord request;
    request.box = ModalBox::MessageBox;
    request.title = title;
    request.text = text;
    request.type = kOkOnly;
    request.details.insert(QStringLiteral("platform"), true);
    if (modalSeam().intercept(request, kOk))
        return !modalSeam().userGone();
    // Without a widget application (a command-line tool) there is no window to show.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
        return false;
    }
    QMessageBox box(icon == PlatformBoxIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon, title, QString(),
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    runNestedLoop(NestedLoop::PlatformMessageBox, [&] { return box.exec(); });
    // A box closed by the program's end, not by its user, was not read.
    return box.clickedButton() != nullptr;
}

} // namespace platform::ui
