#pragma once
// The program folder and the folders that hang off it.
#include <QString>

namespace lumivex {

// The folder of the running program file, without a trailing '/'.
QString programFolder();
void setProgramFolder(const QString& folder);   // tests point it at a folder of their own

// A folder below the program folder: programSubfolder("Plugins") -> ".../Plugins".
QString programSubfolder(const QString& name);

// True when a file can be created in the folder.
bool folderWritable(const QString& folder);

// Where Lumivex.ini lives: the program folder, or ~/.config/Lumivex when that cannot be written.
QString settingsFilePath();

// The default output folder: the program folder's "Afbeeldingen", or ~/Pictures/Lumivex
// for an installed copy whose program folder cannot be written.
QString defaultOutputFolder();

// Before a file is written into the output folder: when folder is the default output folder
// (as defaultOutputFolder() gives it now) and is missing, it is made with its parents, as an
// installed copy's ~/Pictures/Lumivex does not exist at first.  Any other folder is left as it
// is, so a missing folder of the user's own choice is reported where it is used.
void makeDefaultOutputFolder(const QString& folder);

// The program's own data folder (~/.local/share/Lumivex), made when missing.
QString dataFolder();

// A file or folder name typed by the user that becomes part of a path: refused when empty,
// when it holds '/' or NUL, or when it is "." or "..".
bool isSafeName(const QString& name);

} // namespace lumivex
