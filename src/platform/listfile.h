#pragma once
// The one reader of the text lists the programs read (Slideshow.lst, page headers): lines that
// end at CR LF, at CR alone or at LF alone; each line that is valid UTF-8 is read as UTF-8, any
// other as Windows-1252.  Damaged input (a FIFO or device in the file's place, a file larger
// than the limit, more lines than the limit) is refused whole, in bounded time and memory.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>

namespace lumivex {

struct ListFileLimits {
    qint64 maxBytes = 16 * 1024 * 1024;   // a larger file is refused
    qsizetype maxLines = 1'000'000;       // a file with more lines is refused
};

enum class ListFileStatus {
    Read,       // lines holds every line
    Missing,    // no file at the path
    NotAFile,   // a folder, FIFO, device or socket stands there
    Unreadable, // no permission, or reading failed
    TooLarge,   // over the byte or line limit
};

struct ListFileRead {
    ListFileStatus status = ListFileStatus::Missing;
    QStringList lines;   // in file order; a final line end adds no empty line
    QString failure;     // why it was refused, in Dutch; empty when read
    bool ok() const { return status == ListFileStatus::Read; }
};

// Reads the list file at path.
ListFileRead readListFile(const QString& path, const ListFileLimits& limits = {});

// The lines of bytes already in memory, as readListFile splits and decodes them.  False (and
// lines left incomplete) when there are more than maxLines.  A UTF-8 byte order mark at the
// very start is dropped.
bool splitListLines(const QByteArray& bytes, QStringList& lines, qsizetype maxLines = ListFileLimits{}.maxLines);

// One line's bytes as text: UTF-8 when they are valid UTF-8, Windows-1252 otherwise (the five
// codes that Windows-1252 leaves open stand for the control characters of the same number).
QString decodeListLine(const char* data, std::size_t size);

} // namespace lumivex
