#pragma once
// The frame every tool window shares: a modal dialog over the main window that sizes itself,
// takes the program-wide background colour when it loads, hands its result back to the
// working picture on Export and only closes on Cancel, Escape or the close command.
#include "controls/dialogbase.h"
#include "core/mainmenus.h"
#include "core/mainservices.h"
#include "core/windowids.h"

#include <QColor>
#include <QImage>
#include <QString>

namespace lumivex {

class ToolWindow : public DialogBase {
    Q_OBJECT
public:
    // objectName: the window's name (SizeForm, PuzzelForm, Loep, ...).
    ToolWindow(MainServices& main, const QString& objectName);

    MainServices& mainWindow() const { return main_; }
    WorkingPicture& picture() const { return main_.picture(); }

protected:
    // Load step 2: the background colour RGB(BackgroundRed, BackgroundGreen, BackgroundBlue)
    // as it is at this moment, given to the window; returned for the controls that take it too.
    QColor applyBackground();
    QColor background() const { return background_; }

    // Export step 1: the main window's undo copy becomes the working picture as it is now.
    void storeUndo();
    // Export steps 2, 4 and 6: the working picture becomes result, the main window's view is
    // reset and the window closes with Accepted.  A null result writes nothing and does not
    // close (a result is never empty).
    bool exportPicture(const QImage& result);
    // Export steps 4 and 6 of the windows that drew on the working picture themselves.  A window
    // that stored no undo copy first makes the undo copy its result, so that undo never brings
    // back a picture from before an earlier load.
    void finishExport();

private:
    MainServices& main_;
    bool undoStored_ = false;
    QColor background_;
};

// The tool windows of this library: SizeForm, PuzzelForm, Loep and the drawing tools.
void registerToolWindows(MainServices& m);

// Registers a tool window under its id with the main window's menus: each opening execs a
// fresh one, constructed on the main window.
template <class W>
void registerToolWindow(MainServices& m, WindowId id)
{
    m.menus().registerWindow(id, [&m] {
        W window(m);
        window.openModal();
    });
}

} // namespace lumivex
