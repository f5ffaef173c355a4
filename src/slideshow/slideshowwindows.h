#pragma once
// The windows of the slideshow library, registered with the main window's menus.

namespace lumivex {

class Main;

// Registers "SlideForm" (Afbeelding > Slideshow, toolbar slot 4), "Img2Htm"
// (Website > Afbeelding naar Html) and "Webform" (Website > Html Slideshows).
void registerSlideshowWindows(Main& m);

} // namespace lumivex
