#pragma once

namespace lumivex {

// Starts the program: the application object, the main window, the event loop.
int runLumivex(int argc, char** argv);

// Settings that every Lumivex program needs before it shows a window
// (the picture reader's allocation limit, among them).
void initPictureReading();

// True while runLumivex's event loop runs (not in tests, which build windows without it).
bool mainLoopRunning();

} // namespace lumivex
