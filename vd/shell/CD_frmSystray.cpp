#include "vd/shell/CD_frmSystray.h"

#include "platform/grid/image_list.h"
#include "platform/shell/instance_marker.h"
#include "platform/shell/tray_icon.h"
#include "vd/shell/shell_support.h"
#include "platform/ui/key_hook.h"
#include "vd/charting/chart_colour_swatches.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/installation_marker.h"
#include "vd/shell/startup.h"
#include "vd/shell/CSystrayIcon.h"
#include "vd/shell/modKeyboard.h"
#include "vd/shell/modMain_interface.h"
#include "vd/shell/shut_down.h"
#include "vd/ui_common/CD_frmAbout.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/border_pictures.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QThread>
#include <QTimer>

#include <memory>

namespace vd {
namespace {

const QString kFormName = QStringLiteral("CD_frmSystray");
constexpr const char* kModule = "CD_frmSystray";
// How often the exit looks again whether the windows shown modally have returned.
constexpr int kExitRetryMilliseconds = 50;

// A window shown modally runs an event loop of its own, and the code that
// showed it carries on once it closes.
enum class ModalState { None, Closing, Refused };

// Closes the modal window on top as its close box closes it (an answer of
// Escape). Closing while such a window, or the loop it ran, is still there.
ModalState closeModalWindowOnTop()
{
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->close();
        if (QApplication::activeModalWidget() == modal)
            return ModalState::Refused;
        return ModalState::Closing;
    }
    return QThread::currentThread()->loopLevel() > 1 ? ModalState::Closing : ModalState::None;
}

// The tray icon picture at the sizes the desktop asks for.
QIcon trayPicture()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48}) {
        QPixmap picture(size, size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(0x2c, 0x4a, 0x7c));
        painter.setPen(QPen(QColor(0xd8, 0xe2, 0xf0), size / 16.0));
        painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1.0, size - 1.0), size / 5.0, size / 5.0);
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(size * 3 / 4);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("V"));
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}

} // namespace

CD_frmSystray::CD_frmSystray()
    : Form(kFormName, Placement::Window)
{
    setWindowTitle(modMain::kRunningMarker);
}

CD_frmSystray::~CD_frmSystray() = default;

void CD_frmSystray::registerForm() { platform::ui::registerFormOnce<CD_frmSystray>(kFormName); }

CD_frmSystray& CD_frmSystray::instance() { return shell::loadedForm<CD_frmSystray>(kFormName); }

CD_frmSystray* CD_frmSystray::existing()
{
    return platform::ui::existingFormOf<CD_frmSystray>(kFormName);
}

const platform::grid::ImageList& CD_frmSystray::imgList() { return platform::grid::sharedImageList(); }

const platform::grid::ImageList& CD_frmSystray::imgListColours() { return vd::imgListColours(); }

QPixmap CD_frmSystray::borderPicture(const QString& name) { return vd::borderPicture(name); }

void CD_frmSystray::Form_Load()
{
    guarded(kModule, "Form_Load", [this] {
        installation_marker::acquire(modMain::kRunningMarker);
        m_mnuQuendal = std::make_unique<QMenu>(QStringLiteral("Quendal"));
        m_mnuQuendal->setObjectName(QStringLiteral("mnuQuendal"));
        m_mnuAbout = m_mnuQuendal->addAction(QStringLiteral("About"));
        m_mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
        m_mnuQuendal->addSeparator()->setObjectName(QStringLiteral("mnuSeperator2"));
        m_mnuRestore = m_mnuQuendal->addAction(QStringLiteral("Restore"));
        m_mnuRestore->setObjectName(QStringLiteral("mnuRestore"));
        m_mnuQuendal->addSeparator()->setObjectName(QStringLiteral("mnuSeperator1"));
        m_mnuExit = m_mnuQuendal->addAction(QStringLiteral("Exit"));
        m_mnuExit->setObjectName(QStringLiteral("mnuExit"));
        connect(m_mnuAbout, &QAction::triggered, this, [this] { mnuAbout_Click(); });
        connect(m_mnuRestore, &QAction::triggered, this, [this] { mnuRestore_Click(); });
        connect(m_mnuExit, &QAction::triggered, this, [this] { mnuExit_Click(); });

        m_vbAccel = new platform::ui::KeyHook(this);
        m_vbAccel->setObjectName(QStringLiteral("vbAccel"));
        m_vbAccel->onKeyUp = [](int keyCode, int shift) { modKeyboard::KEYBOARD_Accel_KeyUp(keyCode, shift); };

        m_sysIcon = std::make_unique<CSystrayIcon>();
        connect(m_sysIcon.get(), &CSystrayIcon::NIError, this, [this](int code) { SysIcon_NIError(code); });
        connect(m_sysIcon.get(), &CSystrayIcon::notification, this, [this](int code) { SysIcon_Notification(code); });
        m_sysIcon->Initialize(this, trayPicture(), QStringLiteral("Vendrel"), kCallbackMessage);
        m_sysIcon->ShowIcon();
    });
}

void CD_frmSystray::Form_Unload(bool& /*cancel*/)
{
    guarded(kModule, "Form_Unload", [this] {
        if (m_sysIcon)
            m_sysIcon->HideIcon();
        if (m_vbAccel)
            m_vbAccel->setEnabled(false);
        platform::shell::InstanceMarker::release(modMain::kRunningMarker);
    });
}

void CD_frmSystray::SysIcon_Notification(int code)
{
    guarded(kModule, "SysIcon_Notification", [this, code] {
        const bool splashOrAboutUp = core().SplashDisplayed;
        if (code == platform::shell::kTrayLeftDoubleClick) {
            if (splashOrAboutUp)
                CD_frmExceptionHandler::EXCEPTION_Display();
            else
                modMain::ShowMainInterface();
        } else if (code == platform::shell::kTrayRightButtonUp && !splashOrAboutUp) {
            m_mnuQuendal->popup(QCursor::pos());
        }
    });
}

void CD_frmSystray::SysIcon_NIError(int errorCode)
{
    guarded(kModule, "SysIcon_NIError", [errorCode] {
        CD_frmMsgbox::VD_Msgbox(QStringLiteral("There was an error when trying to use the systray. #ERR=")
                                    + QString::number(errorCode),
                                CD_frmMsgbox::OkOnly, QStringLiteral("Error"));
    });
}

void CD_frmSystray::mnuAbout_Click()
{
    guarded(kModule, "mnuAbout_Click", [] {
        auto* about = new CD_frmAbout;
        about->setDeleteOnUnload(true);
        about->ShowModal();
    });
}

void CD_frmSystray::mnuRestore_Click()
{
    guarded(kModule, "mnuRestore_Click", [] { modMain::ShowMainInterface(); });
}

// Chosen while a window is shown modally, the exit first closes each such
// window in turn and waits until the code that showed it has returned: the
// program ends from its main event loop, never under code that still runs.
// A window that refuses to close keeps the program running, as a form that
// refuses to unload does.
void CD_frmSystray::mnuExit_Click()
{
    guarded(kModule, "mnuExit_Click", [this] {
        switch (closeModalWindowOnTop()) {
        case ModalState::Closing:
            QTimer::singleShot(kExitRetryMilliseconds, this, [this] { mnuExit_Click(); });
            break;
        case ModalState::None:
            shell::hideSaveAndUnload();
            break;
        case ModalState::Refused:
            break;
        }
    });
}

} // namespace vd
