#pragma once
// Drawing calls of the picture boxes that the collage, the picture frames and the stamp
// border share: a nearest-neighbour scaled copy, box outlines and filled discs.  All work on
// Format_RGB32 pictures and clip to the picture.
#include <QImage>
#include <QRect>
#include <QRectF>

#include <vector>

namespace lumivex {

// PaintPicture: the whole of src stretched (aspect ratio not kept) into target of dst,
// nearest neighbour, copied unchanged.  Destination pixel i takes source pixel
// ((2i + 1) * srcWidth) \ (2 * targetWidth), likewise down: each pixel samples the source at
// its own centre.  Parts of target outside dst are left out; an empty target draws nothing.
void stretchDrawNearest(QImage& dst, const QRect& target, const QImage& src);

// PaintPicture from a source rectangle of real numbers: the part `source` of src stretched into
// target of dst by the same centre rule.  Destination pixel i of a span samples source pixel
// floor(start + (i + 0.5) * length / count), kept inside the picture; for the whole picture
// this is the rule above.
void stretchDrawNearest(QImage& dst, const QRect& target, const QImage& src, const QRectF& source);

// The source index of each of `count` destination pixels spanning `length` source pixels from
// `start`, by the rule above, clamped to 0 .. size - 1: one map for rows and columns alike.
std::vector<int> nearestSampleMap(double start, double length, int count, int size);

// Line (x1, y1)-(x2, y2), c, B: a one-pixel box outline that includes both corners (corners
// in any order), clipped to the picture.  color is a colour value r + 256g + 65536b.
void boxOutlineVb(QImage& img, int x1, int y1, int x2, int y2, int color);

// Circle (cx, cy), r with a solid fill in the same colour: every pixel whose distance from
// the centre is at most r (a disc 2r + 1 pixels across), clipped to the picture.
void fillDiscVb(QImage& img, int cx, int cy, int r, int color);

} // namespace lumivex
