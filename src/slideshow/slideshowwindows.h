#pragma once
// The windows of the slideshow library, registered with the main window's menus.

namespace lumivex {

class Main;

// Registers "SlideForm" (Afbeelding > Slideshow, toolbar slot 4) and "Img2Htm"
// (Website > Afbeelding naar Html).
void registerSlideshowWindows(Main& m);

} // namespace lumivex
