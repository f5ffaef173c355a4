#pragma once
#include <span>

class QLocale;
class QTranslator;

namespace lumivex {

class MainServices;

// A library's call that registers its windows with the main window's menus
// (registerToolWindows, registerPrintingWindows, ...).
using WindowRegistration = void (*)(MainServices&);

// Starts the program: the application object, the main window, the registrations of the
// libraries' windows (once the main window exists), the event loop.  (core/mainwindow.cpp)
int runLumivex(int argc, char** argv, std::span<const WindowRegistration> registrations = {});

// Loads Qt's own translations (qtbase_<language>) for the locale from Qt's translations folder
// and installs them, so the standard dialogs and buttons speak the interface's language.
// Returns the installed translator (its parent is the application object), or nullptr when
// there are none for that language.
QTranslator* installQtTranslations(const QLocale& locale);

// True while runLumivex's event loop runs (not in tests, which build windows without it).
bool mainLoopRunning();
void setMainLoopRunning(bool running);

} // namespace lumivex
