/*
 * Carries a form through loading, showing, unloading and painting, and hands input to its
 * handlers. Load lists the form before running Form_Load; Unload asks two handlers, then delists
 * and hides it, and hiding ends the nested loop in which ShowModal waits. Geometry is converted
 * between twips and pixels at each call, while the drawing surface is kept in pixels and painted
 * over the background picture. An application-wide event filter, shared by the forms, drives key
 * preview and remembers the last mouse press.
 */
#include "platform/ui/form.h"

#include "platform/ui/key_codes.h"
#include "platform/ui/loaded_forms.h"
#include "platform/ui/main_window.h"
#include "platform/ui/screen.h"
#include "platform/ui/twips.h"
#include "platform/ui/withdrawn_windows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace platform::ui {

// One filter on the application for every form: it lets a form with key
// preview see each key release of its controls before they do, and it notes
// where the last mouse button was pressed (the start of a surface drag).
class FormEventFilter : public QObject {
public:
    static FormEventFilter& install()
    {
        // The initializer runs once, so later calls reuse the filter; a second one would preview
        // each key twice. The application object must exist before the first call.
        static FormEventFilter* filter = [] {
            auto* created = new FormEventFilter(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(created);
            return created;
        }();
        return *filter;
    }

    QPoint lastPress() const { return m_lastPress; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_lastPress = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            return false;
        case QEvent::KeyPress:
            // A later event may be built at the address of an old one. Forgetting the release here
            // keeps the next one from being taken for the same event on its way up.
            m_lastKeyRelease = nullptr;
            return false;
        case QEvent::KeyRelease:
            return previewKeyRelease(watched, static_cast<QKeyEvent*>(event));
        default:
            return false;
        }
    }

private:
    explicit FormEventFilter(QObject* parent)
        : QObject(parent)
    {
    }

    static Form* formOf(QObject* object)
    {
        // The walk starts at the object itself, so a form that has the focus finds itself. An
        // object that is no widget gives null.
        for (auto* widget = qobject_cast<QWidget*>(object); widget; widget = widget->parentWidget()) {
            if (auto* form = qobject_cast<Form*>(widget))
                return form;
        }
        return nullptr;
    }

    // An ignored key event travels up from the control to its parents,
    // passing this filter once for each: only its first receiver counts.
    bool passedOnFromChild(QObject* receiver, const QKeyEvent* event) const
    {
        // For example, a release ignored by a text box reaches its form as the same event object;
        // the form is an ancestor of the noted receiver, so it is not previewed again.
        const auto* widget = qobject_cast<QWidget*>(receiver);
        return event == m_lastKeyRelease && widget && m_lastReceiver && widget != m_lastReceiver &&
               widget->isAncestorOf(m_lastReceiver);
    }

    bool previewKeyRelease(QObject* receiver, QKeyEvent* event)
    {
        if (event->isAutoRepeat() || passedOnFromChild(receiver, event))
            return false;
        m_lastKeyRelease = event;
        // A window object is no widget and leaves this null, so the control that gets the event
        // next still counts as its first receiver.
        m_lastReceiver = qobject_cast<QWidget*>(receiver);
        Form* form = formOf(receiver);
        if (!form || !form->keyPreview())
            return false;
        const QPointer<QObject> stillThere(receiver);
        form->deliverKeyUp(*event);
        // When the form's answer destroyed the control, the key goes no further.
        return stillThere.isNull();
    }

    QPoint m_lastPress;
    // Compared by address only and not dereferenced, because the event may no longer exist.
    const QEvent* m_lastKeyRelease = nullptr;
    QPointer<QWidget> m_lastReceiver;
};

QPoint lastPressGlobalPos()
{
    return FormEventFilter::install().lastPress();
}

void placeTwips(QWidget& control, double left, double top, double width, double height)
{
    control.setGeometry(twipsToPixels(left, top, width, height));
}

void placeTwips(QWidget& control, const TwipRect& rect)
{
    placeTwips(control, rect.left, rect.top, rect.width, rect.height);
}

Form::Form(const QString& name, Placement placement)
    // A window of its own is a dialog to the window system: only dialogs and
    // tool windows carry the hint that keeps them above their owner.
    : QWidget(nullptr, placement == Placement::Window ? Qt::Dialog | Qt::FramelessWindowHint : Qt::Widget)
    , m_placement(placement)
{
    FormEventFilter::install();
    withdrawn_windows::install();
    setObjectName(name);
    setAutoFillBackground(true);
}

Form::~Form()
{
    // Destroying a loaded form runs no unload handler and emits no signal; it only takes the
    // pointer off the list before it dangles.
    if (m_loaded)
        loadedForms().remove(this);
    if (m_modalLoop)
        m_modalLoop->quit();
}

void Form::Load()
{
    if (m_loaded)
        return;
    attachToMainWindow();
    // Set before Form_Load runs, so that a Load or Show called from that handler does not load the
    // form again.
    m_loaded = true;
    loadedForms().append(this);
    Form_Load();
    emit loaded();
}

bool Form::Unload()
{
    if (!m_loaded)
        return true;
    bool cancel = false;
    Form_QueryUnload(cancel);
    if (cancel)
        return false;
    Form_Unload(cancel);
    if (cancel)
        return false;
    // Nothing changes until both handlers have agreed, so a refusal leaves the form loaded, listed
    // and as visible as it was.
    m_loaded = false;
    loadedForms().remove(this);
    hide();
    emit unloaded();
    // Deletion is deferred because callers such as closeEvent are still running inside this
    // object.
    if (m_deleteOnUnload)
        deleteLater();
    return true;
}

void Form::Show()
{
    Load();
    // Form_Load may have unloaded the form again, in which case it must stay hidden.
    if (!m_loaded)
        return;
    const bool wasVisible = isVisible();
    show();
    if (m_placement == Placement::Window) {
        if (wasVisible)
            raise(); // a window shown anew comes up on top by itself
        activateWindow();
    }
}

void Form::ShowModal(NestedLoop place)
{
    const QPointer<Form> self(this);
    // Qt applies a change of modality only when a window is next shown, so this comes before Show.
    setWindowModality(Qt::ApplicationModal);
    Show();
    // If loading destroyed, unloaded or hid the form, no loop is entered, since no later hide
    // would end it.
    if (self && isVisible()) {
        QEventLoop loop;
        m_modalLoop = &loop;
        runNestedLoop(place, [&] { return loop.exec(QEventLoop::DialogExec); });
        // The destructor also quits the loop, so the form may be gone here and its members must
        // not be touched.
        if (!self)
            return;
        m_modalLoop = nullptr;
    }
    if (self && !isVisible())
        setWindowModality(Qt::NonModal);
}

void Form::Hide()
{
    hide();
}

void Form::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Qt also sends hide events when a window is minimised, while isVisible() stays true; the
    // modal loop goes on then.
    if (m_modalLoop && !isVisible())
        m_modalLoop->quit();
}

void Form::closeEvent(QCloseEvent* event)
{
    // Closed from outside (by the window system): unload as for any other close.
    if (Unload())
        event->accept();
    else
        event->ignore();
}

void Form::attachToMainWindow()
{
    if (m_placement != Placement::Hosted)
        return;
    MainWindow* main = MainWindow::current();
    if (main && parentWidget() != main) {
        // Changing the parent can clear the explicitly hidden state, and Qt would then show the
        // form together with the main window. Hiding it again prevents that.
        const bool wasHidden = isHidden();
        setParent(main);
        if (wasHidden)
            hide();
    }
}

// A hosted child already measures from the main window's corner; other forms need the screen's
// origin added. With an origin of (100, 50), the point (10, 20) becomes (110, 70), and Left and
// Top subtract the origin again.
QPoint Form::screenToLocal(QPoint screenPixels) const
{
    if (m_placement == Placement::Hosted && parentWidget())
        return screenPixels;
    return screenPixels + screenOrigin();
}

int Form::Left() const
{
    const int x = m_placement == Placement::Hosted && parentWidget() ? pos().x() : pos().x() - screenOrigin().x();
    return pixelsToTwips(x);
}

int Form::Top() const
{
    const int y = m_placement == Placement::Hosted && parentWidget() ? pos().y() : pos().y() - screenOrigin().y();
    return pixelsToTwips(y);
}

int Form::Width() const
{
    return pixelsToTwips(width());
}

int Form::Height() const
{
    return pixelsToTwips(height());
}

void Form::Move(int left, int top, int width, int height)
{
    const QRect pixels = twipsToPixels(left, top, width, height);
    setGeometry(QRect(screenToLocal(pixels.topLeft()), pixels.size()));
}

void Form::setLeft(int left)
{
    Move(left, Top(), Width(), Height());
}

void Form::setTop(int top)
{
    Move(Left(), top, Width(), Height());
}

void Form::setWidth(int width)
{
    // Works in pixels so that the unchanged height is not rounded through twips and back.
    resize(twipsToPixels(width), height());
}

void Form::setHeight(int height)
{
    resize(width(), twipsToPixels(height));
}

void Form::centreOnScreen()
{
    const QSize screen = screenSizePixels();
    // A form 800 pixels wide on a 1920 pixel screen starts at 560; one larger than the screen gets
    // a negative offset.
    const QPoint topLeft((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    move(screenToLocal(topLeft));
}

void Form::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

void Form::Cls()
{
    m_surface = QPixmap();
    update();
}

void Form::ensureSurface()
{
    // The surface grows but does not shrink, so drawings survive a smaller form size. A 400 by 100
    // surface on a 300 by 200 form becomes 400 by 200.
    const QSize needed = size().expandedTo(m_surface.size());
    if (!m_surface.isNull() && m_surface.size() == needed)
        return;
    // At least one pixel each way, because a painter cannot open on a null pixmap.
    QPixmap grown(needed.expandedTo(QSize(1, 1)));
    grown.fill(Qt::transparent);
    if (!m_surface.isNull()) {
        QPainter painter(&grown);
        painter.drawPixmap(0, 0, m_surface);
    }
    m_surface = grown;
}

void Form::BitBlt(int x, int y, int width, int height, const QPixmap& source)
{
    ensureSurface();
    QPainter painter(&m_surface);
    // Source mode copies transparency too, so transparent source pixels erase what was there;
    // PaintPicture blends instead.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(QPoint(x, y), source, QRect(0, 0, width, height));
    update();
}

void Form::PaintPicture(const QPixmap& picture, int x, int y)
{
    ensureSurface();
    QPainter painter(&m_surface);
    painter.drawPixmap(x, y, picture);
    update();
}

QImage Form::drawingSurface() const
{
    // Takes the form's present size: surface parts beyond it are cut off.
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!m_surface.isNull()) {
        QPainter painter(&image);
        painter.drawPixmap(0, 0, m_surface);
    }
    return image;
}

void Form::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    if (!m_picture.isNull())
        painter.drawPixmap(0, 0, m_picture);
    if (!m_surface.isNull())
        painter.drawPixmap(0, 0, m_surface);
}

void Form::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // A press that a control passed on is the control's, not the surface's.
    if (childAt(at))
        return;
    Form_MouseDown(mouseButton(event->button()), shiftState(event->modifiers()), pixelsToTwips(at.x()),
                   pixelsToTwips(at.y()));
}

void Form::keyReleaseEvent(QKeyEvent* event)
{
    // With key preview the form has seen this key already.
    if (!m_keyPreview && !event->isAutoRepeat())
        deliverKeyUp(*event);
}

void Form::deliverKeyUp(const QKeyEvent& event)
{
    Form_KeyUp(keyCode(event), shiftState(event.modifiers()));
}

} // namespace platform::ui
