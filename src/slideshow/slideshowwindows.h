#pragma once
// The windows of the slideshow and web-album library, registered with the main window's menus.

namespace lumivex {

class Main;

void registerSlideshowWindows(Main& m);

} // namespace lumivex
