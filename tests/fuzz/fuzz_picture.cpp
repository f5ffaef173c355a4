// The picture loader's checks before decoding: any bytes are taken or refused in one pass,
// without a crash, in time linear in their size.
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
    checkPictureData(buffer, format, 256LL * 1024 * 1024);
    return 0;
}
