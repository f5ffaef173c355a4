#pragma once
// The windows of the slideshow library, registered with the main window's menus.

namespace lumivex {

class MainServices;

// Registers "SlideForm" (Afbeelding > Slideshow, toolbar slot 4), "Img2Htm"
// (Website > Afbeelding naar Html) and "Webform" (Website > Html Slideshows).
void registerSlideshowWindows(MainServices& m);

} // namespace lumivex
