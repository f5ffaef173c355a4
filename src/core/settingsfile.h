#pragma once
// Lumivex.ini: seven CR LF records of texts in double quotes, numbers and #TRUE#/#FALSE#.
#include "core/algemeen.h"

#include <QByteArray>
#include <QString>

namespace lumivex::settingsfile {

inline constexpr const char* kHeader1 = "Tolvaner Software 2012";
inline constexpr const char* kHeader2 = "--------------------------";

// The file's bytes for the current values.  A double quote inside a text is doubled.
QByteArray serialize(const Algemeen& a);

// Reads the items in file order into a; stops at the first item that does not fit and
// leaves that one and the rest as they were.  Returns true when all items were read.
bool parse(const QByteArray& bytes, Algemeen& a);

// What reading the file came to.
enum class LoadOutcome {
    Read,        // read whole
    Rewritten,   // missing, short or damaged: written anew from the values in memory
    Kept,        // there but not readable (no permission, a FIFO or folder): left as it is
};

// Reads the file at path into a.  When it is missing or damaged it is written anew from the
// values in memory; a file the program may not read (or that is no regular file) is kept, and
// the program runs on the values in memory.
LoadOutcome loadFile(const QString& path, Algemeen& a);
// The same; true when the file was read whole.
bool load(const QString& path, Algemeen& a);

// The message for a kept file, shown once at start-up.
QString keptMessage(const QString& path);

// A text item must stay on its line: CR and LF cannot be stored.
bool fitsOnOneLine(const QString& text);

// Writes the file (through a temporary file).  Returns false when it could not be written.
bool save(const QString& path, const Algemeen& a);

} // namespace lumivex::settingsfile
