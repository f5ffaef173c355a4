#pragma once
// The screen tint: a checkerboard of one colour over the picture.
#include <QImage>

namespace lumivex {

class ProgressSink;

// The colour of a tint menu item (1 "Rood" .. 9 "Donkergrijs") as a colour value; -1 for others.
int screenTintColour(int index);

// Every pixel whose column plus row is odd takes the colour; progress after each row.
void screenTint(QImage& picture, int colour, ProgressSink& progress);

} // namespace lumivex
