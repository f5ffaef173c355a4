#pragma once
// The photo mosaic: 96 x 96 tiles, each the whole 96 x 96 thumbnail reduced to the tile size
// and tinted three quarters of the way towards the thumbnail pixel the tile stands for.
#include <QImage>
#include <QPoint>

#include <array>
#include <cstdint>
#include <functional>

namespace lumivex {

inline constexpr int kThumbnailSize = 96;

// Moves colour 1 k steps of 1/n towards colour 2, channel by channel, in single precision:
// d = (c2 - c1) / n, c1 + d added k times, rounded half to even.  Colour values r + 256g + 65536b.
int BlendColour(int c1, int c2, int k, int n);

// The channel table of BlendColour(p, c, 3, 4): entry [c][p].
using TintTable = std::array<std::array<std::uint8_t, 256>, 256>;
const TintTable& mosaicTints();

// RotatePoint: turns p about (cx, cy) by angle (radians, clockwise on the screen with y down);
// each turned offset is rounded half to even.  p is changed too.
QPoint RotatePoint(int cx, int cy, QPoint& p, double angle);

// RotateThumbnail: the source turned by the angle about its centre into target (the source's
// size): the one affine map that takes (0, 0), (w, 0), (0, h) to the three turned corners,
// sampled nearest at each pixel's centre.  Where the turned square does not reach, target
// shows `uncovered`.
void RotateThumbnail(QImage& target, const QImage& source, double angle, QRgb uncovered = 0xFFFFFFFFu);

// The built-in sample thumbnail: a sun setting over hills and water.
QImage mosaicSample();

// The tile size of a size option 0, 1, 2: 16, 24, 32.
int mosaicTile(int sizeOption);

// Builds the mosaic of the 96 x 96 thumbnail with tiles of t pixels into mosaic (96t square,
// allocated by the caller).  Tiles go column by column, top to bottom within a column.  After
// each tile tile(column, row, tinted 16 x 16 preview of the tile) runs; a false answer stops
// the run (then false).
bool buildMosaic(const QImage& thumbnail, int t, QImage& mosaic,
                 const std::function<bool(int column, int row, const QImage& preview)>& tile);

} // namespace lumivex
