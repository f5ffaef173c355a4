#include "templates/scenes.h"

#include "picture/picturedraw.h"
#include "picture/picturetext.h"
#include "platform/paths.h"
#include "platform/pixels.h"
#include "platform/vb.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>

namespace lumivex::templates {
namespace {

// The visitor's offsets and near-white limits: preview (scaled to 56 x 56) and full size.
constexpr QPoint kOverlayPreviewAt(148, 92);
constexpr int kOverlayPreviewSize = 56;
constexpr int kOverlayPreviewLimit = 240;
constexpr QPoint kOverlayFullAt(345, 219);
constexpr int kOverlayFullLimit = 250;

QImage drawTumble()
{
    QImage img(130, 131, QImage::Format_RGB32);
    img.fill(qRgb(255, 255, 255));
    QPainter p(&img);
    // No smoothing: every pixel is either background white or a colour of the figure.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    // Coat: shoulders and back, cut off by the bottom edge.
    QPainterPath coat;
    coat.moveTo(6, 131);
    coat.lineTo(10, 96);
    coat.quadTo(14, 78, 40, 72);
    coat.lineTo(90, 72);
    coat.quadTo(116, 78, 120, 96);
    coat.lineTo(124, 131);
    coat.closeSubpath();
    p.setBrush(QColor(52, 62, 96));
    p.drawPath(coat);
    // The collar and neck.
    p.setBrush(QColor(40, 46, 74));
    p.drawRect(46, 68, 38, 9);
    p.setBrush(QColor(196, 150, 124));
    p.drawRect(54, 54, 22, 16);
    // Head seen from behind: hair over the whole back of the head, the ears at the sides.
    p.setBrush(QColor(196, 150, 124));
    p.drawEllipse(QRect(34, 30, 8, 14));
    p.drawEllipse(QRect(88, 30, 8, 14));
    p.setBrush(QColor(86, 56, 34));
    p.drawEllipse(QRect(39, 8, 52, 56));
    p.setBrush(QColor(110, 74, 44));
    p.drawEllipse(QRect(50, 14, 22, 18));   // a lighter patch in the hair
    // The bag strap over the right shoulder down to the left side.
    QPainterPath strap;
    strap.moveTo(92, 72);
    strap.lineTo(102, 72);
    strap.lineTo(30, 131);
    strap.lineTo(18, 131);
    strap.closeSubpath();
    p.setBrush(QColor(120, 76, 36));
    p.drawPath(strap);
    p.end();
    return img;
}

void drawDate(QImage& picture, const QDate& today)
{
    PictureText text(&picture);
    text.fontName = QStringLiteral("Arial");
    text.fontSize = 8;
    text.bold = true;
    text.foreColor = 0;   // the window-text colour
    text.setPosition(830, 13);
    text.print(QLocale::system().toString(today, QLocale::ShortFormat));
}

} // namespace

const std::array<SceneRow, kSceneCount>& sceneTable()
{
    static const std::array<SceneRow, kSceneCount> table{{
        {"0. Startscherm", {}, {}},
        {"1. Op de markt", {13, 64, 120, 120}, {29, 149, 281, 284}},
        {"2. In het museum", {92, 32, 151, 116}, {212, 76, 354, 273}},
        {"3. Reclame op het bushokje", {106, 111, 80, 134}, {245, 260, 188, 317}},
        {"4. Wand met schilderijtjes", {167, 107, 62, 60}, {388, 251, 140, 142}},
        {"5. Onze eerste televisie", {163, 66, 40, 40}, {376, 151, 100, 99}},
        {"6. Rek met ansichtkaarten", {67, 93, 72, 57}, {155, 221, 169, 132}},
        {"7. Stand op tentoonstelling", {147, 198, 54, 38}, {342, 466, 128, 91}},
        {"8. Wandposter", {112, 51, 152, 128}, {260, 118, 352, 304}},
        {"9. Foto in de krant", {7, 122, 180, 143}, {15, 287, 418, 344}},
        {"10. Billboard beplakken", {110, 26, 229, 144}, {256, 62, 535, 338}},
        {"11. Nieuwbouwbord", {53, 103, 281, 112}, {122, 242, 655, 264}},
        {"12. Gemaakte tekening", {60, 82, 95, 133}, {140, 192, 222, 315}},
        {"13. Oud schilderij", {151, 67, 117, 191}, {351, 158, 276, 449}},
        {"14. Bokser", {235, 131, 54, 59}, {546, 307, 127, 143}},
        {"15. Wanted", {136, 78, 120, 82}, {238, 244, 207, 257}},
        {"16. Painting", {62, 47, 242, 184}, {106, 81, 440, 335}},
    }};
    return table;
}

QString sceneFileName(int scene)
{
    return QStringLiteral("Pip-%1.pip").arg(scene, 2, 10, QLatin1Char('0'));
}

QString sceneFilePath(int scene)
{
    return programSubfolder(QStringLiteral("PicInPic")) + u'/' + sceneFileName(scene);
}

void CopyOverlay(const QImage& sourceIn, QImage& target, QPoint offset, int limit)
{
    if (sourceIn.isNull() || target.isNull())
        return;
    const QImage source = toWorkingFormat(sourceIn);
    const QRect area = QRect(offset, source.size()).intersected(target.rect());
    for (int ty = area.top(); ty <= area.bottom(); ++ty) {
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(ty - offset.y()));
        QRgb* out = reinterpret_cast<QRgb*>(target.scanLine(ty));
        for (int tx = area.left(); tx <= area.right(); ++tx) {
            const QRgb c = in[tx - offset.x()];
            if (qRed(c) < limit && qGreen(c) < limit && qBlue(c) < limit)
                out[tx] = c | 0xFF000000u;
        }
    }
}

const QImage& tumbleOverlay()
{
    static const QImage img = drawTumble();
    return img;
}

void composeScenePreview(QImage& preview, int scene, const QImage& scenePicture, const QImage& working)
{
    if (preview.size() != QSize(kPreviewWidth, kPreviewHeight) || preview.format() != QImage::Format_RGB32) {
        preview = QImage(kPreviewWidth, kPreviewHeight, QImage::Format_RGB32);
    }
    preview.fill(qRgb(255, 255, 255));
    stretchDrawNearest(preview, preview.rect(), scenePicture);
    if (scene < 1 || scene >= kSceneCount)
        return;
    stretchDrawNearest(preview, sceneTable()[static_cast<std::size_t>(scene)].preview, working);
    if (scene == 2) {
        QImage small(kOverlayPreviewSize, kOverlayPreviewSize, QImage::Format_RGB32);
        small.fill(qRgb(255, 255, 255));
        stretchDrawNearest(small, small.rect(), tumbleOverlay());
        CopyOverlay(small, preview, kOverlayPreviewAt, kOverlayPreviewLimit);
    } else if (scene == 6) {
        fillBoxVb(preview, 67, 116, 137, 117, vbRgb(200, 200, 200));
        fillBoxVb(preview, 67, 118, 137, 120, vbRgb(40, 40, 40));
    }
}

void composeSceneFull(QImage& scenePicture, int scene, const QImage& working, const QDate& today)
{
    if (scene < 1 || scene >= kSceneCount || scenePicture.isNull())
        return;
    if (scenePicture.format() != QImage::Format_RGB32)
        scenePicture = toWorkingFormat(scenePicture);
    stretchDrawNearest(scenePicture, sceneTable()[static_cast<std::size_t>(scene)].full, working);
    switch (scene) {
    case 2:
        CopyOverlay(tumbleOverlay(), scenePicture, kOverlayFullAt, kOverlayFullLimit);
        break;
    case 6:
        boxOutlineVb(scenePicture, 155, 273, 324, 273, vbRgb(0, 0, 0));
        fillBoxVb(scenePicture, 155, 274, 324, 276, vbRgb(200, 200, 200));
        boxOutlineVb(scenePicture, 155, 275, 324, 275, vbRgb(240, 240, 240));
        fillBoxVb(scenePicture, 155, 277, 324, 281, vbRgb(30, 30, 30));
        break;
    case 9:
        drawDate(scenePicture, today);
        break;
    default:
        break;
    }
}

QString sceneSizeLine(const QSize& size)
{
    return QStringLiteral("Grootte afbeelding...: %1 x %2 Pixels").arg(size.width()).arg(size.height());
}

} // namespace lumivex::templates
