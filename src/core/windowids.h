#pragma once
// The windows and procedures that the menus and the toolbar run, by id.  The command table
// names them by these ids and each library registers its windows under them, so a name can
// no longer be misspelt on one side only.
#include <QString>

#include <span>

namespace lumivex {

enum class WindowId {
    None = 0,
    // The main window's own dialogs and procedures.
    Saveform,
    MaakWallpaper,
    SchermAfdruk,
    // printing
    Afdrukken,
    PosterForm,
    // templates
    PipForm,
    GlossoForm,
    KwartetForm,
    Legitimatie,
    // slideshow
    SlideForm,
    FlipForm,
    Img2Htm,
    Webform,
    // filetools
    Zipform,
    CopyMap,
    RenameForm,
    ZoekForm,
    // tools
    SizeForm,
    PuzzelForm,
    Loep,
    LineArt,
    Histogram,
    FrameForm,
    CopyForm,
    Mosaic,
    Balloons,
    Rodeogen,
    Lenseffect,
    TekstForm,
};

// The window's name (its objectName): "SizeForm", "Afdrukken", ...; "" for None.
QString windowName(WindowId id);

// Every id but None, in the order above.
std::span<const WindowId> allWindowIds();

} // namespace lumivex
