// The picture loader's checks before decoding: any bytes are taken or refused in one pass,
// without a crash, in time linear in their size.  A JPEG they take then goes to our own
// decoder, as in the loader, with a small limit on its size: whole into a buffer, and reduced
// to an eighth, a quarter or a half (by the input's length).
#include "picture/jpegdecode.h"
#include "picture/picturecheck.h"
#include "picture/pictureio.h"

#include <QBuffer>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace lumivex;
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QByteArray format = pictureFormatOf(bytes.left(64));
    if (format.isEmpty())
        return 0;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const PictureCheck check = checkPictureData(buffer, format, 256LL * 1024 * 1024);
    if (format == "jpeg" && !check.tooLarge && check.damage.isEmpty()) {
        buffer.seek(0);
        PictureBuffer memory;
        const JpegDecode whole = decodeJpeg(buffer, 1 << 22, &memory);
        const int m = 1 << (size % 3);
        const QSize reduced(whole.size.width() * m / 8, whole.size.height() * m / 8);
        if (!reduced.isEmpty()) {
            buffer.seek(0);
            decodeJpeg(buffer, 1 << 22, nullptr, reduced);
        }
    }
    return 0;
}
