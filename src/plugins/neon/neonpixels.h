#pragma once
// Direct access to a picture's pixels for the neon effect: CapturePixels keeps an unchanged
// copy of a picture's pixels and describes where the effect writes; PutPixels makes a picture
// box show a pixel buffer, copying into the box's own picture when it can.
//
// Every buffer is a Format_RGB32 picture: each pixel the bytes blue, green, red and 0xFF, rows
// top down, bytesPerRow apart.
#include <QImage>

#include <array>
#include <cstdint>

namespace lumivex {
class PictureBox;
}

namespace lumivex::neon {

// Where one buffer's pixels are and how they are laid out.
struct PixelDescription {
    int width = 0;
    int height = 0;
    std::int64_t bytesPerRow = 0;
    int bitsPerPixel = 0;
    uchar* bits = nullptr;
};

// Element 0: the unchanged copy (the source); element 1: the work pixels (the target).
using PixelBuffers = std::array<PixelDescription, 2>;

// Describes the pixels of a Format_RGB32 picture without detaching it.
PixelDescription describe(const QImage& picture);

// Reads the picture's pixels once.  With useOwnBits and a picture in the working format the
// work pixels are the picture's own (first made its own where it shares them with another
// picture, such as the clipboard's; `work` then shares them, so they stay valid when the
// picture is replaced); otherwise `work` gets a copy in the working format.  `source` gets the copy the
// effect reads.  False, with the buffers left empty, when there is no picture or the memory
// cannot be had; the message only with showErrors.
bool CapturePixels(QImage& picture, PixelBuffers& buffers, QImage& source, QImage& work, bool useOwnBits,
                   bool showErrors);

// Makes the box show the pixels.  Unless forceNew: a box that shows these very pixels is only
// repainted, and a box picture of the same size gets the pixels copied in place.  Otherwise a
// new picture is made for the box (a message when the memory cannot be had, and false; the box
// keeps its picture).
bool PutPixels(PictureBox& box, const PixelDescription& description, bool forceNew);

} // namespace lumivex::neon
