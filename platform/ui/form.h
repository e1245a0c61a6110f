// A form of the program: a widget named as the program names it (its
// objectName), whose controls are child widgets named by their control
// names, and whose event handlers are the virtual members Form_Load,
// Form_QueryUnload, Form_Unload, Form_KeyUp and Form_MouseDown.
//
// A form is either hosted in the main window (toolbars, views, the
// quick-reference pane) or a borderless window of its own over it (dialogs and
// tool windows). It is loaded before use, which puts it on the loaded-forms
// list, and unloaded when done, which its handlers may refuse.
//
// Positions and sizes are read and set in twips, relative to the screen (the
// main window's area). A form also keeps a drawing surface: what is drawn on
// it (frames, tiles) stays until Cls clears it, beneath the form's controls.
#pragma once

#include "platform/ui/nested_loops.h"
#include "platform/ui/twips.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QEventLoop;

namespace platform::ui {

class Form : public QWidget {
    Q_OBJECT
public:
    enum class Placement {
        Hosted, // a child of the main window
        Window, // a borderless top-level window
    };

    Form(const QString& name, Placement placement);
    ~Form() override;

    QString Name() const { return objectName(); }
    Placement placement() const { return m_placement; }

    // Puts the form on the loaded-forms list and runs Form_Load; does nothing
    // when it is loaded already.
    void Load();
    bool isLoaded() const { return m_loaded; }
    // Runs Form_QueryUnload and Form_Unload; unless either refused, hides the
    // form and takes it off the loaded-forms list. Returns false on a refusal.
    bool Unload();
    // Loads the form when needed and shows it without modality.
    void Show();
    // Loads the form when needed and shows it with application modality;
    // returns when the form is hidden (or unloaded). `place` says which of
    // the program's nested loops this is (any other modal form when none).
    void ShowModal(NestedLoop place = NestedLoop::ModalForm);
    void Hide();
    // The form deletes itself once it is unloaded (for dialogs created on the heap).
    void setDeleteOnUnload(bool deleteOnUnload) { m_deleteOnUnload = deleteOnUnload; }

    // Geometry in twips, relative to the screen.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void Move(int left, int top, int width, int height);
    void setLeft(int left);
    void setTop(int top);
    void setWidth(int width);
    void setHeight(int height);
    // The inner size in twips (the same as the outer size: forms have no border).
    int ScaleWidth() const { return Width(); }
    int ScaleHeight() const { return Height(); }
    // Places the form in the middle of the screen.
    void centreOnScreen();

    // The form's background picture, drawn at its natural size at the top left.
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return m_picture; }

    // The drawing surface, in pixels of the form.
    void Cls();
    // Copies the rectangle (0, 0, width, height) of `source` to (x, y), replacing what was there.
    void BitBlt(int x, int y, int width, int height, const QPixmap& source);
    // Draws `picture` at its natural size with its top-left corner at (x, y).
    void PaintPicture(const QPixmap& picture, int x, int y);
    // What has been drawn so far (transparent where nothing was drawn).
    QImage drawingSurface() const;

    // With key preview on, the form sees every key of its controls before they do.
    void setKeyPreview(bool preview) { m_keyPreview = preview; }
    bool keyPreview() const { return m_keyPreview; }

signals:
    void loaded();
    void unloaded();

protected:
    virtual void Form_Load() {}
    virtual void Form_QueryUnload(bool& cancel) { (void)cancel; }
    virtual void Form_Unload(bool& cancel) { (void)cancel; }
    // A key was released (key code and shift state of key_codes.h).
    virtual void Form_KeyUp(int keyCode, int shift)
    {
        (void)keyCode;
        (void)shift;
    }
    // A mouse button was pressed on the form's own surface (not on a control);
    // x and y in twips.
    virtual void Form_MouseDown(int button, int shift, int x, int y)
    {
        (void)button;
        (void)shift;
        (void)x;
        (void)y;
    }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class FormEventFilter;
    void deliverKeyUp(const QKeyEvent& event);
    void ensureSurface();
    void attachToMainWindow();
    QPoint screenToLocal(QPoint screenPixels) const;

    Placement m_placement;
    bool m_loaded = false;
    bool m_keyPreview = false;
    bool m_deleteOnUnload = false;
    QPixmap m_picture;
    QPixmap m_surface;
    QEventLoop* m_modalLoop = nullptr;
};

// The global position of the last mouse button press anywhere in the program.
QPoint lastPressGlobalPos();

// Places a control by twips within its parent.
void placeTwips(QWidget& control, double left, double top, double width, double height);
void placeTwips(QWidget& control, const TwipRect& rect);

} // namespace platform::ui
