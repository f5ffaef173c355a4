#include "platform/listfile.h"

#include "platform/win1252.h"

#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace lumivex {
namespace {

// Windows-1252 through the program's one table of that code page; the five codes it leaves open
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) are read as the control characters of the same number, as
// Windows itself reads them.
QString fromWindows1252(const char* data, std::size_t size)
{
    QString text(static_cast<qsizetype>(size), Qt::Uninitialized);
    QChar* out = text.data();
    for (std::size_t i = 0; i < size; ++i)
        out[i] = QChar(static_cast<char16_t>(win1252::toUnicode(static_cast<unsigned char>(data[i]))));
    return text;
}

QString sayPath(const QString& path) { return QDir::toNativeSeparators(path); }

} // namespace

QString decodeListLine(const char* data, std::size_t size)
{
    bool ascii = true;
    for (std::size_t i = 0; i < size && ascii; ++i)
        ascii = static_cast<unsigned char>(data[i]) < 0x80;
    if (ascii)
        return QString::fromLatin1(data, static_cast<qsizetype>(size));
    // Stateless: a sequence cut off at the line's end is an error, not carried to the next line;
    // a byte order mark inside the text is kept as a character.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(QByteArrayView(data, static_cast<qsizetype>(size)));
    if (!utf8.hasError())
        return text;
    return fromWindows1252(data, size);
}

bool splitListLines(const QByteArray& bytes, QStringList& lines, qsizetype maxLines)
{
    const char* data = bytes.constData();
    const std::size_t n = static_cast<std::size_t>(bytes.size());
    std::size_t start = 0;
    if (n >= 3 && data[0] == '\xEF' && data[1] == '\xBB' && data[2] == '\xBF')
        start = 3;
    std::size_t i = start;
    while (i < n) {
        const char c = data[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        if (lines.size() >= maxLines)
            return false;
        lines << decodeListLine(data + start, i - start);
        i += (c == '\r' && i + 1 < n && data[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    if (start < n) {   // the last line without a line end
        if (lines.size() >= maxLines)
            return false;
        lines << decodeListLine(data + start, n - start);
    }
    return true;
}

ListFileRead readListFile(const QString& path, const ListFileLimits& limits)
{
    ListFileRead result;
    QFile file;
    switch (openRegularFile(path, file)) {
    case OpenResult::Opened:
        break;
    case OpenResult::Missing:
        result.status = ListFileStatus::Missing;
        result.failure = QStringLiteral("Het bestand '%1' bestaat niet.").arg(sayPath(path));
        return result;
    case OpenResult::NotAFile:
        result.status = ListFileStatus::NotAFile;
        result.failure = QStringLiteral("'%1' is geen gewoon bestand.").arg(sayPath(path));
        return result;
    case OpenResult::Unreadable:
        result.status = ListFileStatus::Unreadable;
        result.failure = QStringLiteral("Er is geen toestemming om '%1' te lezen.").arg(sayPath(path));
        return result;
    }

    auto tooLarge = [&] {
        result.status = ListFileStatus::TooLarge;
        result.failure = QStringLiteral("Het bestand '%1' is te groot voor een lijst.").arg(sayPath(path));
        result.lines.clear();
        return result;
    };
    if (file.size() > limits.maxBytes)
        return tooLarge();
    // Read at most one byte past the limit: a file that grows meanwhile is refused as well.
    QByteArray bytes;
    const qint64 cap = limits.maxBytes + 1;
    bytes.reserve(static_cast<qsizetype>(std::min<qint64>(std::max<qint64>(file.size(), 0), limits.maxBytes)));
    char buffer[64 * 1024];
    for (;;) {
        const qint64 want = std::min<qint64>(sizeof buffer, cap - bytes.size());
        if (want <= 0)
            break;
        const qint64 got = file.read(buffer, want);
        if (got < 0) {
            result.status = ListFileStatus::Unreadable;
            result.failure = QStringLiteral("Kan '%1' niet lezen: %2").arg(sayPath(path), file.errorString());
            return result;
        }
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<qsizetype>(got));
    }
    if (bytes.size() > limits.maxBytes)
        return tooLarge();
    if (!splitListLines(bytes, result.lines, limits.maxLines))
        return tooLarge();
    result.status = ListFileStatus::Read;
    return result;
}

} // namespace lumivex
