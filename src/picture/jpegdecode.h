#pragma once
// Every JPEG the program reads is decoded here, by libjpeg, into the picture the picture reader
// would make of it: colour (YCbCr or RGB) straight into the 32-bit rows of a Format_RGB32
// picture (B, G, R, 0xFF), grey into a Format_Grayscale8 one, CMYK and YCCK into Format_RGB32
// with the inverted CMYK values that Adobe's programs write (red = K * C / 255, and so on); with
// the reader's settings (accurate integer DCT, smooth upsampling of the colour planes), its
// resolution (dots per metre from the JFIF density), its text (each comment, "Key: value" or a
// "Description") and the colour space of an embedded ICC profile, which may span several
// markers.  A reduced read lets libjpeg shrink by M/8 while decoding.
//
// Each warning of the decoder is judged, not only the first: a harmless one (a comment, a
// colour profile, bytes between blocks) never hides the damage that follows it.
#include <QImage>
#include <QIODevice>
#include <QSize>
#include <QString>

#include <cstdint>

namespace lumivex {

class PictureBuffer;

// What a message of the JPEG decoder means for the picture, in Dutch for the user: empty for
// the harmless ones (bytes between blocks, oddities of the header blocks); any other tells of
// lost picture data.
QString jpegMessageDamage(const QString& message);

// The size a reduced read of a JPEG of `full` pixels gives when it is to cover `atLeast`: the
// whole pixels of the smallest of 1/8, 1/4 and 1/2 that still covers it in both directions;
// `full` itself when none does or `atLeast` is empty.
QSize jpegReducedSize(QSize full, QSize atLeast);

struct JpegDecode {
    enum Result {
        Decoded, // `image` holds the picture
        TooLarge, // the header claims more than `maxPixels` pixels (`size`): nothing allocated
        Damaged, // refused; `damage` says why when the decoder told (empty when out of memory)
    };
    Result result = Damaged;
    QImage image;
    QSize size; // the size the header claims
    QString damage;
};

// Decodes the JPEG that `device` holds from its current position: whole, or for an `atLeast`
// that is not empty at jpegReducedSize (libjpeg decodes at the eighths that give at least that
// size; a last pixel it adds is smoothed away as the picture reader does).  The picture is made
// in the buffer's memory when one is given (it is then valid until the buffer's next use).  Every warning of the decoder that jpegMessageDamage does not call harmless refuses the
// picture, as does every error: no picture with invented pixels is ever handed back.  Safe to
// run on several threads at once.
JpegDecode decodeJpeg(QIODevice& device, std::int64_t maxPixels, PictureBuffer* buffer = nullptr, QSize atLeast = {});

} // namespace lumivex
