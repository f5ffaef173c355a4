#pragma once
// The eye painting of the eye-colour window: a plain disc of the new colour over the eye, or
// rings whose outline shades darken from the rim inwards around a fill of the new colour.
#include <QImage>

namespace lumivex {

// The colour components of the ring shading; each ring lowers them, and they stay lowered.
struct RingShade {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// A disc of radius d / 2 (with its half for an odd d) about (cx, cy) in colour.
void paintEyeDisc(QImage& img, double cx, double cy, int d, int colour);

// For i from d / 2 (rounded half to even) down to 1: each component of shade drops by 2i
// (not below 0), then a circle of radius i about (cx, cy) with a one-pixel outline in the
// shade, filled with fill.  The circles go largest first, each over the one before.
void paintEyeRings(QImage& img, double cx, double cy, int d, int fill, RingShade& shade);

// The window's picture of two red eyes, 74 x 62.
QImage redEyesPicture();

} // namespace lumivex
