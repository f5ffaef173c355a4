#pragma once
// A JPEG decoded straight into the 32-bit rows of a picture: libjpeg writes each row as
// B, G, R, 0xFF into the picture's own memory (Format_RGB32), with the settings the picture
// reader uses (accurate integer DCT, smooth upsampling of the colour planes), so the pixels
// are the reader's without a row of 24-bit colour converted afterwards.
//
// It takes the plain colour JPEGs only (three components in YCbCr or RGB, no embedded colour
// profile, no comment text): every other JPEG is left to the picture reader.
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

struct JpegDecode {
    enum Result {
        Decoded,    // `image` holds the picture
        NotPlain,   // not a plain colour JPEG: nothing decided, the device is to be read again
        TooLarge,   // the header claims more than `maxPixels` pixels (`size`): nothing allocated
        Damaged,    // refused; `damage` says why when the decoder told (empty when out of memory)
    };
    Result result = NotPlain;
    QImage image;
    QSize size;       // the size the header claims
    QString damage;
};

// Decodes the JPEG that `device` holds from its current position, into the buffer's memory
// when one is given (the picture is then valid until the buffer's next use).  Every warning
// of the decoder that jpegMessageDamage does not call harmless refuses the picture, as does
// every error: no picture with invented pixels is ever handed back.
JpegDecode decodePlainJpeg(QIODevice& device, std::int64_t maxPixels, PictureBuffer* buffer = nullptr);

} // namespace lumivex
