#pragma once
// The neon glow: every colour byte of every pixel, offset by the pixel's row (blue, red) or
// column (green), goes through one 256-entry table made from a cosine wave that the level
// shifts.  The whole picture is made again from the unchanged source on every call.
#include "plugins/neon/neonpixels.h"

#include <array>
#include <cstdint>

namespace lumivex::neon {

enum NeonMode : int { kNormaal = 0, kLichter = 1, kDonkerder = 2 };

inline constexpr double kNeonAngleStep = 0.0246399423810964;

using NeonTable = std::array<std::uint8_t, 256>;

// Entry i for the level (its low 8 bits) and the mode: t = (level + i) mod 256,
// c = 127 cos(t k) in double precision, |c - 127| ("Normaal") or |c| (the others), rounded
// half to even, with bit 7 set for "Lichter".
void buildNeonTable(int level, int mode, std::uint8_t* table);
NeonTable neonTable(int level, int mode);

// The table building and the pixel pass in one: flags is mode * 64, plus 1 for grey; table
// is a 256-byte area.  Reads element 0 of the buffers, writes element 1 (both of element 1's
// size).  Returns 1.
int NeonKernel(PixelBuffers* buffers, int level, int flags, std::uint8_t* table);

// The effect for the window: level 0..255, mode 0..2, grey for the grey box.  True once the
// pass is done.
bool ApplyNeonFast(PixelBuffers& buffers, int level, int mode, bool grey);

} // namespace lumivex::neon
