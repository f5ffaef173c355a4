#pragma once
// Files and folders: lists as the drive, folder and file list boxes show them, and the
// safe ways of replacing and deleting.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <functional>

namespace lumivex {

// "/" and the mounted volumes, "/" first, then by path.
QStringList driveList();

// The subfolders of a folder, sorted by name without regard to case (hidden ones left out).
QStringList subfolders(const QString& folder);

// The files of a folder that match a pattern list such as "*.bmp;*.jpg", matched without
// regard to case and sorted by name without regard to case.
QStringList matchingFiles(const QString& folder, const QString& patterns);

// Sorts names as every list of the program shows them: by name without regard to case, names
// that differ only in case in byte order.
void sortNamesCaseless(QStringList& names);

// True only for an existing file; a folder of that name gives false.
bool fileExists(const QString& path);

// Deletes every file and subfolder below the folder, then the folder.  A symbolic link is
// removed as a link: nothing outside the tree is ever touched.  Returns false (with what
// failed in *error) when something could not be removed.
bool deleteFolderTree(const QString& folder, QString* error = nullptr);

// Writes a file through a temporary file in the same folder that replaces the old one only
// when it is complete; a failed write leaves the old file whole.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// The same with a writer callback that streams into the temporary file.

bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& writer,
                         QString* error = nullptr);

} // namespace lumivex
