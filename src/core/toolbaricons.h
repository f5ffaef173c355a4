#pragma once
// The 24 x 24 pictures of the toolbar slots: the desktop theme's icon where it has one,
// otherwise a picture of our own drawn here.
#include <QIcon>
#include <QImage>

namespace lumivex {

// The theme name tried first for a slot; empty for the slots without a picture.
const char* toolbarThemeName(int slot);

// Our own picture of a slot, 24 x 24 on a transparent ground; a null image for the slots
// without a picture (6, 7, 15, 16, 18) and outside 0..19.
QImage drawToolbarPicture(int slot);

// The theme icon, or our own picture; a null icon for the slots without a picture.
QIcon toolbarIcon(int slot);

} // namespace lumivex
