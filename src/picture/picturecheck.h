#pragma once
// The checks the picture loader makes before it lets a decoder see a file: one streaming pass
// over the file with a small buffer, in time linear in the file's size, that refuses files the
// decoders would take for whole pictures while they are cut short or damaged.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <cstdint>

namespace lumivex {

struct PictureCheck {
    QString damage;               // why the file is damaged (a Dutch phrase); empty when whole
    bool tooLarge = false;        // a frame larger than the loader may allocate
    int width = 0, height = 0;    // that frame's size
    int emptyFrames = 0;          // GIF frames without pixels (0 wide or high) before the first picture,
                                  // for the loader to pass over
};

// The most scans a progressive JPEG may have; each scan makes the decoder pass over the whole
// picture again.
inline constexpr int kMaxJpegScans = 500;

// The most empty frames a GIF may have before its first picture; the decoder builds a whole
// picture for each.
inline constexpr int kMaxGifEmptyFrames = 100;

// Checks the device (positioned anywhere; it is left at its start) that holds a picture of the
// format ("bmp", "jpeg", "gif", "png", as pictureFormatOf names them).  maxPixels is the most
// pixels a frame may have.
PictureCheck checkPictureData(QIODevice& device, const QByteArray& format, std::int64_t maxPixels);

} // namespace lumivex
