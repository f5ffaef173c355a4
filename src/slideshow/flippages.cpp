#include "slideshow/flippages.h"

#include "core/algemeen.h"
#include "picture/batchmemory.h"
#include "picture/batchpool.h"
#include "picture/picturedraw.h"
#include "picture/pictureio.h"
#include "platform/files.h"
#include "platform/pixels.h"
#include "platform/progress.h"
#include "platform/pump.h"
#include "slideshow/weboutput.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <new>

namespace lumivex {
namespace {

constexpr int kHoleRadius = 3;
constexpr int kHoleFill = 250 + 250 * 256 + 200 * 65536;   // RGB(250, 250, 200)

bool inDisc(int dx, int dy, int r) { return dx * dx + dy * dy <= r * r; }

void drawHole(QImage& img, int cx, int cy)
{
    fillDiscVb(img, cx, cy, kHoleRadius, 0);
    for (int dy = -kHoleRadius; dy <= kHoleRadius; ++dy)
        for (int dx = -kHoleRadius; dx <= kHoleRadius; ++dx)
            if (inDisc(dx, dy, kHoleRadius) && inDisc(dx - 1, dy, kHoleRadius) && inDisc(dx + 1, dy, kHoleRadius) &&
                inDisc(dx, dy - 1, kHoleRadius) && inDisc(dx, dy + 1, kHoleRadius))
                psetVb(img, cx + dx, cy + dy, kHoleFill);
}

QString pageLabel(int page) { return QStringLiteral("Pagina ") + QString::number(page); }

// The picture as read, or white when it cannot be read.
QImage readPicture(const QString& file, bool* ok)
{
    const PictureLoad load = loadPictureReduced(file, kFlipSpreadSize);
    *ok = load.ok() && !load.image.isNull();
    if (*ok)
        return toWorkingFormat(load.image);
    QImage white(kFlipPageSize, QImage::Format_RGB32);
    white.fill(Qt::white);
    return white;
}

// A page as a worker makes it: the picture, its thumbnail and the JPEG bytes of the picture.
struct MadePage {
    QImage page, thumb;
    QByteArray bytes;
    int error = kSaveOk;
    QString detail;
};
MadePage makePage(const QImage& picture, FlipPart part)
{
    MadePage m;
    m.page = flipPagePicture(picture, part, kFlipPageSize);
    m.bytes = encodeJpegScaled(m.page, m.page.size(), 90, &m.error, &m.detail);
    m.thumb = flipPagePicture(picture, part, kFlipThumbSize);
    return m;
}

// The pages of one picture: the cover (the first, on the right), a spread of two halves, or
// the back (the last, on the left); a single picture is cover and back.
struct MadePicture {
    bool ok = false;
    MadePage left, right;
};
MadePicture pagesOf(const QImage& picture, int i, int n)
{
    MadePicture m;
    if (i == 0)
        m.right = makePage(picture, FlipPart::Whole);
    if (i > 0 && i < n - 1) {
        m.left = makePage(picture, FlipPart::LeftHalf);
        m.right = makePage(picture, FlipPart::RightHalf);
    }
    if (i == n - 1)
        m.left = makePage(picture, FlipPart::Whole);
    return m;
}

MadePicture makePicture(const QString& file, int i, int n)
{
    try {
        bool ok = false;
        const QImage picture = readPicture(file, &ok);
        MadePicture m = pagesOf(picture, i, n);
        m.ok = ok;
        return m;
    } catch (const std::bad_alloc&) {
    }
    // Out of memory: the picture counts as one that cannot be read, with white pages; pages that
    // cannot even be made white are not saved.
    MadePicture m;
    try {
        QImage white(kFlipPageSize, QImage::Format_RGB32);
        white.fill(Qt::white);
        m = pagesOf(white, i, n);
    } catch (const std::bad_alloc&) {
        m = MadePicture();
        m.left.error = m.right.error = kSaveCannotEncode;
    }
    m.ok = false;
    return m;
}

// What reading a picture and making its pages takes.
std::int64_t pictureNeed(const QString& file)
{
    return pictureReadBytes(file, kFlipSpreadSize) +
           2 * (pictureBytes(kFlipPageSize) + pictureBytes(kFlipThumbSize) + encodedJpegBytes(kFlipPageSize));
}

} // namespace

void DrawBinderHoles(QImage& picture1, QImage& picture2)
{
    for (int y = 10; y <= 225; y += 12) {
        drawHole(picture1, 167, y);
        drawHole(picture2, 6, y);
    }
}

QString flipPageFileName(int page)
{
    return QStringLiteral("Page-%1.jpg").arg(page, 3, 10, QLatin1Char('0'));
}

int flipPageCount(int pictures)
{
    if (pictures <= 0)
        return 0;
    return pictures == 1 ? 2 : 2 * pictures - 2;
}

QImage flipPagePicture(const QImage& picture, FlipPart part, QSize size)
{
    QImage out(size, QImage::Format_RGB32);
    out.fill(Qt::white);
    const double w = picture.width();
    const double h = picture.height();
    QRectF source(0, 0, w, h);
    if (part == FlipPart::LeftHalf)
        source = QRectF(0, 0, w / 2, h);
    else if (part == FlipPart::RightHalf)
        source = QRectF(w / 2, 0, w / 2, h);
    stretchDrawNearest(out, out.rect(), picture, source);
    return out;
}

QString flipStagedPages(const QString& pagesFolder)
{
    return stagingFolderFor(pagesFolder) + u'/' + QFileInfo(pagesFolder).fileName();
}

FlipBuildReport buildFlipPages(const QStringList& files, const QString& pagesFolder, ProgressSink& progress,
                               const std::function<bool(const FlipPictureStep&)>& shown)
{
    FlipBuildReport report;
    Algemeen& a = algemeen();
    const QString parent = QFileInfo(pagesFolder).absolutePath();
    if (!QFileInfo(parent).isDir()) {
        report.folderError = QStringLiteral("De map %1 bestaat niet.").arg(QDir::toNativeSeparators(parent));
        return report;
    }
    const QString staging = stagingFolderFor(pagesFolder);
    const QString staged = flipStagedPages(pagesFolder);
    AlbumNote note = AlbumNote::Unchanged;
    const bool made = makeStagingFolder(staging, &report.folderError, &note);
    report.earlierExportFinished = note == AlbumNote::EarlierExportFinished;
    if (!made)
        return report;
    if (!QDir().mkdir(staged)) {
        removeStagingFolder(staging);
        report.folderError = QStringLiteral("De map %1 kon niet worden gemaakt.").arg(QDir::toNativeSeparators(staged));
        return report;
    }

    const int n = static_cast<int>(files.size());
    a.ItemCounter = 1;
    // Each picture's pages are read, stretched and encoded on the workers; here, in list order,
    // they are numbered, written and shown, so the album is what one worker makes.
    BatchPool<MadePicture> pool(
        n, [&](int i, int) { return makePicture(files[i], i, n); }, 0, [&](int i) { return pictureNeed(files[i]); });
    auto save = [&](const MadePage& page) {
        const QString name = flipPageFileName(a.ItemCounter);
        report.pages = std::max(report.pages, a.ItemCounter);
        QString detail = page.detail;
        const int e = page.error != kSaveOk ? page.error : writePictureBytes(page.bytes, staged + u'/' + name, &detail);
        if (e == kSaveOk)
            ++report.pagesWritten;
        else
            report.unsaved << name + QStringLiteral(": ") + (detail.isEmpty() ? jpegSaveErrorText(e) : detail);
    };

    for (int i = 0; i < n; ++i) {
        FlipPictureStep step;
        step.index = i;
        step.count = n;
        step.showLeft = step.showRight = true;
        const MadePicture made = pool.take(i, pumpMessages);
        if (!made.ok)
            report.unreadable << QFileInfo(files[i]).fileName();

        if (i == 0) {   // the cover, on the right
            step.showLeft = false;
            step.rightPage = made.right.page;
            save(made.right);
            step.rightThumb = made.right.thumb;
            step.leftLabel = QString();
            step.rightLabel = pageLabel(1);
            ++a.ItemCounter;
        }
        if (i > 0 && i < n - 1) {   // a spread
            step.leftPage = made.left.page;
            save(made.left);
            step.leftThumb = made.left.thumb;
            step.leftLabel = pageLabel(a.ItemCounter);
            ++a.ItemCounter;
            step.rightPage = made.right.page;
            save(made.right);
            step.rightThumb = made.right.thumb;
            step.rightLabel = pageLabel(a.ItemCounter);
            ++a.ItemCounter;
        }
        if (i == n - 1) {   // the back, on the left
            step.showRight = false;
            step.leftPage = made.left.page;
            save(made.left);
            step.leftThumb = made.left.thumb;
            step.leftLabel = pageLabel(a.ItemCounter);
            step.rightLabel = QString();
        }
        const bool goOn = !shown || shown(step);
        progress.show(i, n - 1);
        if (!goOn && i < n - 1) {
            report.stopped = true;
            pool.stop();
            break;
        }
    }
    if (!report.complete())
        removeStagingFolder(staging);
    return report;
}

} // namespace lumivex
