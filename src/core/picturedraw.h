#pragma once
// Drawing calls of the picture boxes that the collage, the picture frames and the stamp
// border share: a nearest-neighbour scaled copy, box outlines and filled discs.  All work on
// Format_RGB32 pictures and clip to the picture.
#include <QImage>
#include <QRect>

namespace lumivex {

// PaintPicture: the whole of src stretched (aspect ratio not kept) into target of dst,
// nearest neighbour, copied unchanged.  Destination pixel i takes source pixel
// ((2i + 1) * srcWidth) \ (2 * targetWidth), likewise down: each pixel samples the source at
// its own centre.  Parts of target outside dst are left out; an empty target draws nothing.
void stretchDrawNearest(QImage& dst, const QRect& target, const QImage& src);

// Line (x1, y1)-(x2, y2), c, B: a one-pixel box outline that includes both corners (corners
// in any order), clipped to the picture.  color is a colour value r + 256g + 65536b.
void boxOutlineVb(QImage& img, int x1, int y1, int x2, int y2, int color);

// Circle (cx, cy), r with a solid fill in the same colour: every pixel whose distance from
// the centre is at most r (a disc 2r + 1 pixels across), clipped to the picture.
void fillDiscVb(QImage& img, int cx, int cy, int r, int color);

} // namespace lumivex
