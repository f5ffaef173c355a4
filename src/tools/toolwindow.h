#pragma once
// The frame every tool window shares: a modal dialog over the main window that sizes itself,
// takes the program-wide background colour when it loads, writes its result back into the
// working picture on Export and only closes on Cancel, Escape or the close command.
#include "core/mainmenus.h"
#include "core/mainwindow.h"

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QString>

namespace lumivex {

class ToolWindow : public QDialog {
    Q_OBJECT
public:
    // objectName: the window's name (SizeForm, PuzzelForm, Loep, ...).
    ToolWindow(Main& main, const QString& objectName);

    Main& mainWindow() const { return main_; }

protected:
    // Load step 1: the window's size in twips.
    void sizeTwips(int width, int height);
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
    Main& main_;
    bool undoStored_ = false;
    QColor background_;
};

// The tool windows of this library: SizeForm, PuzzelForm, Loep and the drawing tools.
void registerToolWindows(Main& m);

// Registers a tool window under its window name with the main window's menus: each opening
// execs a fresh one, constructed on the main window.
template <class W>
void registerToolWindow(Main& m, const QString& name)
{
    m.menus().registerWindow(name, [&m] {
        W window(m);
        window.exec();
    });
}

} // namespace lumivex
