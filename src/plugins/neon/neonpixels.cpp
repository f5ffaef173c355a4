#include "plugins/neon/neonpixels.h"

#include "platform/dialogs.h"
#include "platform/picturebox.h"

#include <cstring>

namespace lumivex::neon {
namespace {

void copyRows(const PixelDescription& from, uchar* to, std::int64_t toBytesPerRow)
{
    const std::int64_t row = std::int64_t(4) * from.width;
    for (int y = 0; y < from.height; ++y)
        std::memcpy(to + y * toBytesPerRow, from.bits + y * from.bytesPerRow, static_cast<std::size_t>(row));
}

void tell(bool show, const char* text)
{
    if (show)
        dialogs().message(QString::fromUtf8(text));
}

} // namespace

PixelDescription describe(const QImage& picture)
{
    PixelDescription d;
    if (picture.isNull())
        return d;
    d.width = picture.width();
    d.height = picture.height();
    d.bytesPerRow = picture.bytesPerLine();
    d.bitsPerPixel = picture.depth();
    d.bits = const_cast<uchar*>(picture.constBits());
    return d;
}

bool CapturePixels(QImage& picture, PixelBuffers& buffers, QImage& source, QImage& work, bool useOwnBits,
                   bool showErrors)
{
    buffers = PixelBuffers();
    if (picture.isNull()) {
        tell(showErrors, "Bildinformationen konnten nicht gelesen werden");
        return false;
    }
    if (useOwnBits && picture.format() == QImage::Format_RGB32) {
        // The work pixels are written in place: the picture's pixels must be its own first.
        if (!picture.bits()) {
            tell(showErrors, "Bilddaten konnten nicht gelesen werden");
            return false;
        }
        work = picture;   // the picture's own pixels, kept alive by this share
    } else {
        work = picture.format() == QImage::Format_RGB32 ? picture.copy()
                                                         : picture.convertToFormat(QImage::Format_RGB32);
        if (work.isNull()) {
            tell(showErrors, "Bilddaten konnten nicht gelesen werden");
            return false;
        }
    }
    const PixelDescription workPixels = describe(work);
    source = QImage(picture.size(), QImage::Format_RGB32);
    if (source.isNull()) {
        work = QImage();
        tell(showErrors, "Bilddaten konnten nicht gelesen werden");
        return false;
    }
    copyRows(workPixels, source.bits(), source.bytesPerLine());
    buffers[0] = describe(source);
    buffers[1] = workPixels;
    return true;
}

bool PutPixels(PictureBox& box, const PixelDescription& d, bool forceNew)
{
    if (!d.bits || d.width <= 0 || d.height <= 0)
        return false;
    if (!forceNew) {
        const QImage& current = std::as_const(box).image();
        if (!current.isNull() && current.constBits() == d.bits) {
            box.update();
            return true;
        }
        if (!current.isNull() && current.width() == d.width && current.height() == d.height &&
            current.format() == QImage::Format_RGB32 && d.bitsPerPixel == 32) {
            QImage& own = box.image();
            copyRows(d, own.bits(), own.bytesPerLine());
            box.update();
            return true;
        }
    }
    QImage fresh(d.width, d.height, QImage::Format_RGB32);
    if (fresh.isNull()) {
        dialogs().message(QStringLiteral("Bildkopie konnte nicht erstellt werden"));
        return false;
    }
    copyRows(d, fresh.bits(), fresh.bytesPerLine());
    box.setImage(fresh);
    return true;
}

} // namespace lumivex::neon
