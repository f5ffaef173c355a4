#pragma once
// What every web export shares: the folder of a Website tree that a run writes into, the
// script beside a list, and reading a text file of the installed tree line by line.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "slideshow/websitefolder.h"   // prepareWebsiteTree: the tree a run writes into

namespace lumivex {

// Writes a list and, beside it, <list>.js that hands the same text to a player on a page opened
// from disk (see listCompanion).  Both through the atomic write path; false with the Dutch
// message in *error when one of them cannot be written.
bool writeListWithCompanion(const QString& path, const QByteArray& text, QString* error);

// The lines of a text file as the program reads its lists: CR LF, CR and LF all end a line, a
// last line without an end counts, and a line that is not valid UTF-8 is read as Windows-1252.
// Refuses what is no regular file and files above maxBytes, with a Dutch message in *error.
bool readTextLines(const QString& path, QStringList* lines, QString* error, qint64 maxBytes = 16 << 20);

} // namespace lumivex
