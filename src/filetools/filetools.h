#pragma once
// The windows of the file tools.

namespace lumivex {

class Main;

// Registers every window of this library with the main window's menus and toolbar.
void registerFileToolWindows(Main& m);

} // namespace lumivex
