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

// Reads the file at path into a; on any failure writes the file anew from the values in
// memory.  Returns true when the file was read whole.
bool load(const QString& path, Algemeen& a);

// Writes the file (through a temporary file).  Returns false when it could not be written.
bool save(const QString& path, const Algemeen& a);

} // namespace lumivex::settingsfile
