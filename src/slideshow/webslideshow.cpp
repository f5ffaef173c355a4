#include "slideshow/webslideshow.h"

#include "picture/pictureio.h"
#include "platform/files.h"
#include "platform/progress.h"
#include "slideshow/weboutput.h"
#include "slideshow/webpages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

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

    // The folder of pictures holds the pictures of this run only.
    const QString pictureFolder = folder + u'/' + webSlideshowPictureFolder(t);
    QString failed;
    const QFileInfo old(pictureFolder);
    if ((old.exists() || old.isSymLink()) && !deleteFolderTree(pictureFolder, &failed)) {
        result.error = QStringLiteral("De oude afbeeldingen kunnen niet worden verwijderd (%1).")
                           .arg(QDir::toNativeSeparators(failed));
        return result;
    }
    if (!QDir().mkdir(pictureFolder)) {
        result.error = QStringLiteral("De map %1 kan niet worden gemaakt.").arg(QDir::toNativeSeparators(pictureFolder));
        return result;
    }

    const int count = static_cast<int>(job.pictures.size());
    const int n = std::min(count, std::max(job.maxPictures, 0));
    const bool thumbnails = webSlideshowHasThumbnails(t);
    const QSize readSize = thumbnails ? QSize(std::max(width, kWebThumbnailSize), std::max(height, kWebThumbnailSize))
                                      : QSize(width, height);
    int k = 0;
    for (int j = 0; j < n; ++j) {
        const QString name = job.pictures[j];
        const PictureLoad picture = loadPictureReduced(job.pictureFolder + u'/' + name, readSize);
        QString why;
        if (!picture.ok()) {
            why = picture.error.simplified();
        } else {
            const QString file = pictureFolder + u'/' + webSlideshowPictureName(t, k);
            QString detail;
            int e = writeJpegScaled(picture.image, QSize(width, height), file, kPictureQuality, &detail);
            if (e == kSaveOk && thumbnails) {
                e = writeJpegScaled(picture.image, QSize(kWebThumbnailSize, kWebThumbnailSize),
                                    pictureFolder + u'/' + webSlideshowThumbnailName(k), kPictureQuality, &detail);
                if (e != kSaveOk)
                    QFile::remove(file);
            }
            if (e == kSaveOk)
                ++k;
            else
                why = saveErrorMessage(true, e, file, detail).simplified();
        }
        if (!why.isEmpty())
            result.leftOut << name + QStringLiteral(": ") + why;
        progress.show(j, count - 1);
        if (afterPicture && !afterPicture()) {
            result.cancelled = true;
            break;
        }
    }
    if (!result.cancelled && n < count)
        progress.show(count - 1, count - 1);
    result.written = k;

    // The list first (with the script beside it), then the page.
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
    if (t != 3 && !writeListWithCompanion(folder + u'/' + webSlideshowListName(t), list, &result.error))
        return result;
    const QString pagePath = folder + QStringLiteral("/Fotoalbum.htm");
    QString why;
    if (!writeFileAtomically(pagePath, page, &why)) {
        result.error = QStringLiteral("De pagina %1 kan niet worden geschreven: %2")
                           .arg(QDir::toNativeSeparators(pagePath), why);
        return result;
    }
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

} // namespace lumivex
