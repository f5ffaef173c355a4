#include "core/frames.h"

#include "picture/picturedraw.h"
#include "picture/pictureio.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/pixels.h"
#include "platform/vb.h"

#include <QFileInfo>
#include <QPainter>

#include <algorithm>

namespace lumivex {

QStringList frameNames(const QString& framesFolder)
{
    QStringList names;
    for (const QString& file : matchingFiles(framesFolder, QStringLiteral("*.fra")))
        names << file.left(file.size() - 4);
    return names;
}

QString frameFilePath(const QString& name)
{
    return programSubfolder(QStringLiteral("Lijsten")) + u'/' + name + QStringLiteral(".fra");
}

FramePreview loadFramePreview(const QString& framePath)
{
    FramePreview out;
    out.image = QImage(kFramePreviewSize, kFramePreviewSize, QImage::Format_RGB32);
    out.image.fill(vbColorToRgb(kFrameWindowColour));
    const PictureLoad frame = loadPicture(framePath);
    if (!frame.ok() || frame.image.isNull()) {
        out.error = QStringLiteral("De lijst \"%1\" kan niet worden gelezen.")
                        .arg(QFileInfo(framePath).completeBaseName());
        return out;
    }
    QPainter p(&out.image);
    p.drawImage(0, 0, toWorkingFormat(frame.image));
    return out;
}

std::array<int, kFrameRingCount> frameRingColours(const QImage& preview)
{
    std::array<int, kFrameRingCount> rings{};
    for (int d = 0; d < kFrameRingCount; ++d) {
        const int c = pointVb(preview, d + kFrameFirstColumn, 1);
        // A preview smaller than 80 x 80 shows the window colour beyond the picture.
        rings[static_cast<std::size_t>(d)] = c < 0 ? kFrameWindowColour : c;
    }
    return rings;
}

bool frameRingTransparent(int color)
{
    const VbChannels ch = splitVbColor(color);
    return !(ch.red < 250 && ch.green < 250 && ch.blue < 250);
}

int maxPassePartoutWidth(QSize picture)
{
    // 2w < W and 2w < H.
    const int side = std::min(picture.width(), picture.height());
    return side <= 0 ? -1 : (side - 1) / 2;
}

std::optional<QString> passePartoutError(int w, QSize picture)
{
    const int most = maxPassePartoutWidth(picture);
    if (w >= 0 && w <= most)
        return std::nullopt;
    if (most < 0)
        return QStringLiteral("Er is geen afbeelding om een passe-partout om te zetten.");
    return QStringLiteral("Een passe-partout van %1 pixels past niet om deze afbeelding van %2 x %3 pixels. "
                          "Kies een breedte van 0 tot en met %4.")
        .arg(w)
        .arg(picture.width())
        .arg(picture.height())
        .arg(most);
}

QImage applyPassePartout(const QImage& picture, int w, int background)
{
    QImage out(picture.size(), QImage::Format_RGB32);
    out.fill(vbColorToRgb(background));
    stretchDrawNearest(out, QRect(w, w, picture.width() - 2 * w, picture.height() - 2 * w), picture);
    return out;
}

void drawBlackRim(QImage& picture)
{
    const int W = picture.width();
    const int H = picture.height();
    for (int i = 0; i <= 2; ++i)
        boxOutlineVb(picture, i, i, W - 1 - i, H - 1 - i, 0);
}

void drawFrameRings(QImage& picture, const QImage& framePreview)
{
    const int W = picture.width();
    const int H = picture.height();
    const auto rings = frameRingColours(framePreview);
    for (int d = 0; d < kFrameRingCount; ++d) {
        const int x = d + kFrameFirstColumn;
        const int c = rings[static_cast<std::size_t>(d)];
        if (!frameRingTransparent(c))
            boxOutlineVb(picture, x - 7, x - 7, W + 6 - x, H + 6 - x, c);
    }
}

FrameResult applyPictureFrame(const QImage& pictureIn, const FrameSettings& settings)
{
    FrameResult result;
    result.picture = pictureIn;
    const QImage picture = toWorkingFormat(pictureIn);

    int w = 0;
    if (settings.passePartout) {
        w = roundHalfEven(val(settings.passePartoutText));
        if (auto err = passePartoutError(w, picture.size())) {
            result.error = *err;
            return result;
        }
    }
    QImage preview = settings.framePreview;
    if (!settings.framePath.isEmpty()) {
        FramePreview fp = loadFramePreview(settings.framePath);
        if (!fp.ok()) {
            result.error = fp.error;
            return result;
        }
        preview = fp.image;
    }

    QImage out = settings.passePartout ? applyPassePartout(picture, w, settings.background) : picture.copy();
    drawBlackRim(out);
    if (!preview.isNull())
        drawFrameRings(out, preview);
    result.picture = out;
    if (settings.passePartout)
        result.passePartoutWidth = w;
    return result;
}

void DrawStampBorder(QImage& target, int size)
{
    const int W = target.width();
    const int H = target.height();
    if (W <= 0 || H <= 0)
        return;
    for (int i = 0; i <= size; ++i)
        boxOutlineVb(target, i, i, W - 1 - i, H - 1 - i, kStampGrey);

    constexpr int white = 0xFFFFFF;
    // nx * sx = W: the centres k * W / nx run from the left edge to the right edge.
    const int nx = W / kStampPitch;
    for (int k = 0; nx > 0 && k <= nx; ++k) {
        const int x = roundHalfEven(static_cast<double>(k) * W / nx);
        fillDiscVb(target, x, 0, kStampDiscRadius, white);
        fillDiscVb(target, x, H - 1, kStampDiscRadius, white);
    }
    const int ny = H / kStampPitch;
    for (int k = 0; ny > 0 && k <= ny; ++k) {
        const int y = roundHalfEven(static_cast<double>(k) * H / ny);
        fillDiscVb(target, 0, y, kStampDiscRadius, white);
        fillDiscVb(target, W - 1, y, kStampDiscRadius, white);
    }
}

} // namespace lumivex
