#include "slideshow/webslideshow.h"

#include "picture/batchmemory.h"
#include "picture/batchpool.h"
#include "picture/pictureio.h"
#include "platform/files.h"
#include "platform/progress.h"
#include "platform/pump.h"
#include "slideshow/weboutput.h"
#include "slideshow/webpages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <new>

namespace lumivex {
namespace {

constexpr int kMinSize = 10;
constexpr int kMaxSize = 4000;
constexpr int kPictureQuality = 90;

} // namespace

int webSlideshowMaxPictures(int templateNumber)
{
    static const int kMax[7] = {300, 300, 48, 20, 300, 30, 300};
    return templateNumber >= 1 && templateNumber <= 7 ? kMax[templateNumber - 1] : 0;
}

bool parseWebSlideshowSize(const QString& text, int* pixels)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 6)
        return false;
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    const int v = t.toInt();
    if (v < kMinSize || v > kMaxSize)
        return false;
    *pixels = v;
    return true;
}

QString webSlideshowSizeMessage()
{
    return QStringLiteral("Geef een breedte en hoogte van 10 tot 4000 pixels.");
}

QString webSlideshowPictureFolder(int templateNumber)
{
    return templateNumber <= 2 ? QStringLiteral("images") : QStringLiteral("Images");
}

QString webSlideshowPictureName(int templateNumber, int k)
{
    const bool capital = templateNumber == 1 || templateNumber >= 5;
    return (capital ? QStringLiteral("Foto-") : QStringLiteral("foto-")) + QString::number(k) + QStringLiteral(".jpg");
}

QString webSlideshowThumbnailName(int k) { return QStringLiteral("Thumbnail-%1.jpg").arg(k); }

QString webSlideshowListName(int templateNumber)
{
    switch (templateNumber) {
    case 1: return QStringLiteral("Images.xml");
    case 2: return QStringLiteral("gallery.xml");
    case 3: return QString();
    default: return QStringLiteral("Gallery.xml");
    }
}

bool webSlideshowHasThumbnails(int templateNumber) { return templateNumber >= 5; }

WebSlideshowResult writeWebSlideshow(const WebSlideshowJob& job, ProgressSink& progress,
                                     const std::function<bool()>& afterPicture)
{
    WebSlideshowResult result;
    const int t = job.templateNumber;
    int width = 0;
    int height = 0;
    if (t < 1 || t > 7) {
        result.error = QStringLiteral("Er bestaat geen sjabloon %1.").arg(t);
        return result;
    }
    if (!parseWebSlideshowSize(job.widthText, &width) || !parseWebSlideshowSize(job.heightText, &height)) {
        result.error = webSlideshowSizeMessage();
        return result;
    }
    const WebsiteTree tree = prepareWebsiteTree(QStringLiteral("Slideshow%1").arg(t));
    if (!tree.ok()) {
        result.error = tree.error;
        return result;
    }
    const QString folder = tree.folder;

    // Template 3's page starts with the installed header: without it there is no page to write.
    QStringList header;
    if (t == 3) {
        QString why;
        if (!readTextLines(folder + QStringLiteral("/top.html"), &header, &why)) {
            result.error = QStringLiteral("De kop van de pagina kan niet worden gelezen: %1").arg(why);
            return result;
        }
    }

    // The new album is written in full beside the old one and only then put in its place.
    const QString pictureFolder = folder + u'/' + webSlideshowPictureFolder(t);
    const QString staging = stagingFolderFor(pictureFolder);
    const QString stagedPictures = staging + u'/' + webSlideshowPictureFolder(t);
    AlbumNote note = AlbumNote::Unchanged;
    if (!makeStagingFolder(staging, &result.error, &note))
        return result;
    auto fail = [&](const QString& why) {
        if (note != AlbumNote::Kept) // a swap that could not be taken back waits for the next run
            removeStagingFolder(staging);
        result.error = albumFailure(why, note);
        result.written = 0;
        result.leftOut.clear();   // nothing was written, so nothing was left out of it
        return result;
    };
    if (!QDir().mkdir(stagedPictures))
        return fail(QStringLiteral("De map %1 kan niet worden gemaakt.").arg(QDir::toNativeSeparators(stagedPictures)));

    const int count = static_cast<int>(job.pictures.size());
    const int n = std::min(count, std::max(job.maxPictures, 0));
    const bool thumbnails = webSlideshowHasThumbnails(t);
    const QSize readSize = thumbnails ? QSize(std::max(width, kWebThumbnailSize), std::max(height, kWebThumbnailSize))
                                      : QSize(width, height);
    // Each picture is read once, stretched and encoded on the workers; here, in list order, its
    // bytes are written, counted and reported, so the album is what one worker makes.
    struct Made {
        QString readError;   // "" when the picture was read
        QByteArray picture, thumbnail;
        int pictureError = kSaveOk, thumbnailError = kSaveOk;
        QString pictureDetail, thumbnailDetail;
    };
    BatchPool<Made> pool(
        n,
        [&](int j, int) {
            const QString file = job.pictureFolder + u'/' + job.pictures[j];
            Made m;
            try {
                const PictureLoad picture = loadPictureReduced(file, readSize);
                if (!picture.ok()) {
                    m.readError = picture.error.simplified();
                    return m;
                }
                m.picture = encodeJpegScaled(picture.image, QSize(width, height), kPictureQuality, &m.pictureError,
                                             &m.pictureDetail);
                if (thumbnails)
                    m.thumbnail = encodeJpegScaled(picture.image, QSize(kWebThumbnailSize, kWebThumbnailSize),
                                                   kPictureQuality, &m.thumbnailError, &m.thumbnailDetail);
                m.picture.squeeze();
                m.thumbnail.squeeze();
            } catch (const std::bad_alloc&) {
                m = Made();
            }
            // A picture that was read is refused by the encoder in memory only for want of it:
            // it is left out like an unreadable one, and the album goes on.
            if (m.readError.isEmpty() &&
                (m.picture.isEmpty() || m.pictureError == kSaveCannotEncode || m.thumbnailError == kSaveCannotEncode)) {
                m = Made();
                m.readError = notEnoughMemory(file).simplified();
            }
            return m;
        },
        job.workers,
        [&](int j) {
            const std::int64_t thumbnail =
                thumbnails ? encodedJpegBytes(QSize(kWebThumbnailSize, kWebThumbnailSize)) : 0;
            return pictureReadBytes(job.pictureFolder + u'/' + job.pictures[j], readSize) +
                   pictureBytes(QSize(width, 64)) + encodedJpegBytes(QSize(width, height)) + thumbnail;
        });
    // The bytes written as writeJpegScaled writes them: a refusal of the encoder first.
    const auto write = [](const QByteArray& bytes, int encodeError, const QString& encodeDetail, const QString& file,
                          QString* detail) {
        if (encodeError != kSaveOk) {
            *detail = encodeDetail;
            return encodeError;
        }
        return writePictureBytes(bytes, file, detail);
    };
    int k = 0;
    for (int j = 0; j < n; ++j) {
        const QString name = job.pictures[j];
        const Made made = pool.take(j, pumpMessages);
        if (!made.readError.isEmpty()) {
            result.leftOut << name + QStringLiteral(": ") + made.readError;
        } else {
            // A picture that cannot be written (a full disk) ends the run: the old album stays.
            QString detail;
            int e = write(made.picture, made.pictureError, made.pictureDetail,
                          stagedPictures + u'/' + webSlideshowPictureName(t, k), &detail);
            if (e == kSaveOk && thumbnails)
                e = write(made.thumbnail, made.thumbnailError, made.thumbnailDetail,
                          stagedPictures + u'/' + webSlideshowThumbnailName(k), &detail);
            if (e != kSaveOk) {
                pool.stop();
                return fail(QStringLiteral("De afbeelding %1 kan niet worden opgeslagen: %2")
                                .arg(name, detail.isEmpty() ? jpegSaveErrorText(e) : detail.simplified()));
            }
            ++k;
        }
        progress.show(j, count - 1);
        if (afterPicture && !afterPicture()) {
            result.cancelled = true;
            pool.stop();
            break;
        }
    }
    if (!result.cancelled && n < count)
        progress.show(count - 1, count - 1);
    result.written = k;

    // The list first (with the script beside it), then the page, all in the staging folder.
    const QString w = job.widthText.trimmed();
    const QString h = job.heightText.trimmed();
    QByteArray list;
    QByteArray page;
    switch (t) {
    case 1: list = webslideshow::imageList1(k); page = webslideshow::page1(w, h); break;
    case 2: list = webslideshow::gallery2(k); page = webslideshow::page2(w); break;
    case 3: page = webslideshow::page3(header, k); break;
    case 4: list = webslideshow::gallery4(webslideshow::drawFlows4(k)); page = webslideshow::page4(); break;
    case 5: list = webslideshow::gallery5(k); page = webslideshow::page5(); break;
    case 6: list = webslideshow::gallery6(k); page = webslideshow::page6(); break;
    default: list = webslideshow::gallery7(k); page = webslideshow::page7(); break;
    }
    QList<StagedItem> items{{stagedPictures, pictureFolder, true}};
    QString why;
    if (t != 3) {
        const QString listName = webSlideshowListName(t);
        const QString companion = listName + QStringLiteral(".js");
        if (!writeListWithCompanion(staging + u'/' + listName, list, &why, folder + u'/' + listName))
            return fail(why);
        items.append({staging + u'/' + listName, folder + u'/' + listName});
        items.append({staging + u'/' + companion, folder + u'/' + companion});
    }
    const QString pageName = QStringLiteral("Fotoalbum.htm");
    const QString pagePath = folder + u'/' + pageName;
    if (!writeFileAtomically(staging + u'/' + pageName, page, &why))
        return fail(QStringLiteral("De pagina %1 kan niet worden geschreven: %2")
                        .arg(QDir::toNativeSeparators(pagePath), why));
    items.append({staging + u'/' + pageName, pagePath});
    if (!swapInStaged(staging, items, &why, &note))
        return fail(why);
    result.page = pagePath;
    return result;
}

QString webSlideshowLeftOutMessage(const WebSlideshowResult& result)
{
    if (result.leftOut.isEmpty())
        return {};
    const int shown = std::min<int>(static_cast<int>(result.leftOut.size()), 10);
    QString text = result.leftOut.size() == 1
                       ? QStringLiteral("Deze afbeelding is weggelaten:")
                       : QStringLiteral("Deze %1 afbeeldingen zijn weggelaten:").arg(result.leftOut.size());
    for (int i = 0; i < shown; ++i)
        text += QStringLiteral("\r\n") + result.leftOut[i];
    if (result.leftOut.size() > shown)
        text += QStringLiteral("\r\n… en nog %1.").arg(result.leftOut.size() - shown);
    return text;
}

void finishInterruptedWebSlideshows()
{
    for (int t = 1; t <= 7; ++t)
        removeStagingFolder(stagingFolderFor(websiteTreeFolder(QStringLiteral("Slideshow%1").arg(t)) + u'/' +
                                             webSlideshowPictureFolder(t)));
}

} // namespace lumivex
