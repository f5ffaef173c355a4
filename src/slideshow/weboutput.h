#pragma once
// What every web export shares: the folder of a Website tree that a run writes into, the
// script beside a list, and reading a text file of the installed tree line by line.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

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
// Makes the staging folder anew and empty (a leftover of an earlier run is removed first);
// false with the Dutch reason.
bool makeStagingFolder(const QString& staging, QString* error);
// Removes the staging folder with everything in it; a missing one is no failure.
void removeStagingFolder(const QString& staging);

// One written part of the new album (a folder of pictures, a list, a page) and its place.
struct StagedItem {
    QString staged;
    QString target;
    bool folder = false;
};
// Puts every staged item in its target's place: the old targets are first moved into the staging
// folder, then the new items in, and the folders they are in are synced.  A target that is not
// what it replaces (a folder or link where a file goes, a file where a folder goes) refuses the
// swap before anything is moved; a move that fails undoes the moves made, so the old album stays
// as it was.  The staging folder, with the old items, is removed in every case.  False with the
// Dutch reason.
bool swapInStaged(const QString& staging, const QList<StagedItem>& items, QString* error);
// The message of a failed album run: what failed, and that the old album is as it was.
QString albumFailure(const QString& why);

} // namespace lumivex
