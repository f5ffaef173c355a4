#pragma once
// The page-flip album's files: the page list "xml/Pages.xml" with its script companion, and
// the album page "Flippage.htm", below the album folder.
#include <QByteArray>
#include <QString>

namespace lumivex {

// The two addresses of the album page (the player's installer and its download page), below
// the web address of "Meer Software".
QString flipInstallerAddress();
QString flipDownloadAddress();

// The page list naming pages 1 .. pages, CR LF after every line.
QByteArray flipPageList(int pages);

// The album page, 38 lines, CR LF after every line.
QByteArray flipAlbumPage();

// Writes xml/Pages.xml, xml/Pages.xml.js and Flippage.htm below the album folder, and puts the
// pages a build left in flipStagedPages(<album>/pages) in the place of "pages" with them: all
// are written in the staging folder first and swapped in together (see swapInStaged).  The
// album folder and its "xml" folder must exist.  False with the Dutch reason when something
// could not be written; the old album then stays whole and the staging folder is removed.
bool writeFlipAlbum(const QString& albumFolder, int pages, QString* error = nullptr);

// Finishes an export of the album that a killed run left half done, and removes the pages of a
// build that was never exported (see makeStagingFolder); run when the album's window opens.
void finishInterruptedFlipAlbum();

} // namespace lumivex
