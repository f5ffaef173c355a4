#pragma once
// The windows of the file tools, registered with the main window's menus.

namespace lumivex {

class Main;

void registerFileToolWindows(Main& m);

} // namespace lumivex
