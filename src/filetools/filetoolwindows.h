#pragma once
// The windows of the file tools, registered with the main window's menus.

namespace lumivex {

class MainServices;

void registerFileToolWindows(MainServices& m);

} // namespace lumivex
