#pragma once
// What every web export shares: the folder of a Website tree that a run writes into, the
// script beside a list, and reading a text file of the installed tree line by line.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "slideshow/websitefolder.h"   // prepareWebsiteTree: the tree a run writes into

namespace lumivex {

// Writes a list and, beside it, <list>.js that hands the same text to a player on a page opened
// from disk (see listCompanion).  Both through the atomic write path; false with the Dutch
// message in *error when one of them cannot be written.  The message names shownAs instead of
// path when it is given (the list's own place when it is written in a staging folder).
bool writeListWithCompanion(const QString& path, const QByteArray& text, QString* error,
                            const QString& shownAs = {});

// The lines of a text file as the program reads its lists: CR LF, CR and LF all end a line, a
// last line without an end counts, and a line that is not valid UTF-8 is read as Windows-1252.
// Refuses what is no regular file and files above maxBytes, with a Dutch message in *error.
bool readTextLines(const QString& path, QStringList* lines, QString* error, qint64 maxBytes = 16 << 20);

// A new album is built in a hidden staging folder beside the old one (on the same file system)
// and put in the old one's place only when all of it is written, so a failed run (a full disk)
// leaves the old album whole.  The staging folder of a file or folder: <parent>/.<name>.lumivex-nieuw.
QString stagingFolderFor(const QString& path);

// What a failed album run says of the album besides its reason (see albumFailure).
enum class AlbumNote {
    Unchanged, // the album is as it was
    EarlierExportFinished, // a swap that a killed run left was finished first; nothing else changed
    Kept, // a swap that failed could not be taken back whole: nothing was removed
};

// Makes the staging folder anew and empty.  What an earlier run left there goes first: a swap it
// did not finish is finished (see swapInStaged; *note then says so), anything else is removed.
// False with the Dutch reason (and nothing removed) when such a swap can be neither finished
// nor taken back.
bool makeStagingFolder(const QString& staging, QString* error, AlbumNote* note = nullptr);
// Removes the staging folder with everything in it, after finishing a swap left in it as above
// (one that can be neither finished nor taken back is left as it is); a missing one is no failure.
void removeStagingFolder(const QString& staging);
// Finishes a swap that an earlier run left in the staging folder, and removes the folder then;
// leaves a staging folder without one alone.  False with the Dutch reason as above.
bool finishInterruptedSwap(const QString& staging, QString* error = nullptr, AlbumNote* note = nullptr);

// One written part of the new album (a folder of pictures, a list, a page) and its place.
struct StagedItem {
    QString staged;
    QString target;
    bool folder = false;
};
// Puts every staged item (all in the staging folder) in its target's place (all below the
// staging folder's folder).  A target that is not what it replaces (a folder or link where a
// file goes, a file where a folder goes) refuses the swap before anything is moved.  Then a
// manifest of the swap is written into the staging folder, synced: every item, what stands in
// its place and where that goes.  Each item trades places with the old one in one step
// (renameat2 with RENAME_EXCHANGE) or, where the file system cannot, the old one moves into the
// staging folder and the new one into its place.  Only when every new item stands, synced, is
// anything of the old album removed.  A process that ends in the middle leaves the manifest,
// and the next makeStagingFolder, removeStagingFolder or finishInterruptedSwap finishes the swap
// forward from it.  A rename that fails takes the swap back, so the old album stands as it was
// (*note is Kept when even that could not be done, and nothing is removed).  The staging folder
// is removed in every other case.  False with the Dutch reason.
bool swapInStaged(const QString& staging, const QList<StagedItem>& items, QString* error, AlbumNote* note = nullptr);
// For tests: called before every rename of a swap, and once before the swap, finished one way,
// removes what it no longer needs; for a rename, a result other than 0 is taken as its errno,
// and nothing is renamed.  Empty: none.
enum class AlbumSwapStep { Rename, Exchange, Removal };
void setAlbumSwapHookForTests(std::function<int(AlbumSwapStep)> hook);
// The message of a failed album run: what failed, and what became of the album.
QString albumFailure(const QString& why, AlbumNote note = AlbumNote::Unchanged);

} // namespace lumivex
