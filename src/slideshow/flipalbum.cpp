#include "slideshow/flipalbum.h"

#include "core/mainmenus.h"
#include "platform/files.h"
#include "slideshow/flippages.h"
#include "slideshow/weboutput.h"

#include <QDir>
#include <QFileInfo>

namespace lumivex {
namespace {

QString missingFolder(const QString& folder)
{
    return QStringLiteral("De map %1 bestaat niet.").arg(QDir::toNativeSeparators(folder));
}

} // namespace

QString flipInstallerAddress()
{
    return commandSettings().moreSoftwareAddress + QStringLiteral("/flippage/speler.cab");
}

QString flipDownloadAddress() { return commandSettings().moreSoftwareAddress + QStringLiteral("/flippage/"); }

QByteArray flipPageList(int pages)
{
    QByteArray out = "<content width=\"350\" height=\"450\" bgcolor=\"cccccc\" loadercolor=\"ffffff\" "
                     "panelcolor=\"5d5d61\" buttoncolor=\"5d5d61\" textcolor=\"ffffff\">\r\n";
    for (int n = 1; n <= pages; ++n)
        out += "  <page src=\"pages/Page-" + QByteArray::number(n).rightJustified(3, '0') + ".jpg\"/>\r\n";
    out += "</content>\r\n";
    return out;
}

QByteArray flipAlbumPage()
{
    const QByteArray installer = flipInstallerAddress().toUtf8();
    const QByteArray download = flipDownloadAddress().toUtf8();
    const QByteArray lines[] = {
        "<html>",
        "<head>",
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\" />",
        "<title>Flippage</title>",
        "<meta name=\"Description\" content=\"Flash Page Flip is best advanced dynamic page flip flash object\">",
        "<meta name=\"Keywords\" content=\"page flip, page flipping, page turn, flip album, flipping book, digital "
        "book, online catalog\">",
        "<script src=\"js/AC_RunActiveContent.js\" type=\"text/javascript\"></script>",
        "<script src=\"js/PopUpWin.js\" type=\"text/javascript\"></script>",
        "",
        "<style type=\"text/css\">",
        "<!--",
        "body {",
        "   background-color: #ccc;",
        "   margin-left: 0px;",
        "   margin-top: 0px;",
        "   margin-right: 0px;",
        "   margin-bottom: 0px;}",
        "-->",
        "</style>",
        "",
        "</head>",
        "<body>",
        "",
        "<script type=\"text/javascript\">",
        "  AC_FL_RunContent('codebase','" + installer +
            "#version=8,0,0,0','width','100%','height','100%','src','swf/Magazine','quality','high','pluginspage','" +
            download +
            "','bgcolor','#cccccc','allowFullScreen','true','allowScriptAccess','sameDomain','movie','swf/Magazine');",
        "</script><noscript>",
        "",
        "<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" codebase=\"" + installer +
            "#version=8,0,0,0\" width=\"100%\" height=\"100%\">",
        "  <param name=\"movie\" value=\"swf/Magazine.swf\" />",
        "  <param name=\"quality\" value=\"high\" />",
        "  <param name=\"bgcolor\" value=\"#cccccc\" />",
        "  <param name=\"allowFullScreen\" value=\"true\" />",
        "  <param name=\"allowScriptAccess\" value=\"sameDomain\" />",
        "  <embed src=\"swf/Magazine.swf\" width=\"100%\" height=\"100%\" quality=\"high\" pluginspage=\"" + download +
            "\" type=\"application/x-shockwave-flash\" wmode=\"transparent\" allowFullScreen=\"true\" "
            "allowScriptAccess=\"sameDomain\"></embed>",
        "</object></noscript>",
        "",
        "</body>",
        "</html>",
    };
    QByteArray out;
    for (const QByteArray& line : lines)
        out += line + "\r\n";
    return out;
}

bool writeFlipAlbum(const QString& albumFolder, int pages, QString* error)
{
    const QString pagesFolder = albumFolder + QStringLiteral("/pages");
    const QString staging = stagingFolderFor(pagesFolder);
    AlbumNote note = AlbumNote::Unchanged;
    auto fail = [&](const QString& why) {
        if (note != AlbumNote::Kept) // a swap that could not be taken back waits for the next run
            removeStagingFolder(staging);
        if (error)
            *error = albumFailure(why, note);
        return false;
    };
    if (!QFileInfo(albumFolder).isDir())
        return fail(missingFolder(albumFolder));
    const QString xml = albumFolder + QStringLiteral("/xml");
    if (!QFileInfo(xml).isDir())
        return fail(missingFolder(xml));
    // The pages of a build wait in the staging folder; the list and the page are written beside
    // them.  A swap that a killed export left there is finished first.
    QString why;
    if (!finishInterruptedSwap(staging, &why, &note)) {
        if (error)
            *error = why;
        return false;
    }
    if (!QFileInfo(staging).isDir() && !makeStagingFolder(staging, &why, &note))
        return fail(why);
    QList<StagedItem> items;
    const QString staged = flipStagedPages(pagesFolder);
    if (QFileInfo(staged).isDir())
        items.append({staged, pagesFolder, true});
    const QString list = QStringLiteral("Pages.xml");
    const QString companion = QStringLiteral("Pages.xml.js");
    const QString page = QStringLiteral("Flippage.htm");
    if (!writeListWithCompanion(staging + u'/' + list, flipPageList(pages), &why, xml + u'/' + list))
        return fail(why);
    if (!writeFileAtomically(staging + u'/' + page, flipAlbumPage(), &why))
        return fail(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(albumFolder + u'/' + page), why));
    items.append({staging + u'/' + list, xml + u'/' + list});
    items.append({staging + u'/' + companion, xml + u'/' + companion});
    items.append({staging + u'/' + page, albumFolder + u'/' + page});
    return swapInStaged(staging, items, &why, &note) || fail(why);
}

void finishInterruptedFlipAlbum()
{
    removeStagingFolder(stagingFolderFor(websiteTreeFolder(QStringLiteral("Flippage")) + QStringLiteral("/pages")));
}

} // namespace lumivex
