#pragma once
// The addresses and names that the web slideshow pages and lists carry.  All of them point at
// our own site (the host of the "Meer Software" address); none names a third party.
namespace lumivex::weblinks {

// The maker's site, and its host name as link text.
inline constexpr char kMakerSite[] = "https://www.lumivex.nl";
inline constexpr char kMakerHost[] = "www.lumivex.nl";
// Where the pages of templates 1 and 2 send a browser that lacks their player.
inline constexpr char kPluginCab[] = "https://www.lumivex.nl/pub/shockwave/cabs/flash/swflash.cab#version=6,0,0,0";
inline constexpr char kPluginPage[] = "https://www.lumivex.nl/go/getflashplayer";
// The notes on the settings of template 2's gallery.
inline constexpr char kViewerNotes[] = "https://www.lumivex.nl/projects/tiltviewer/config_options.html";
// The example account in a comment line of template 2's page.
inline constexpr char kPhotoSiteUser[] = "lumivex";

} // namespace lumivex::weblinks
