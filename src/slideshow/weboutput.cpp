#include "slideshow/weboutput.h"

#include "platform/listfile.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "slideshow/listscript.h"

#include <QDir>
#include <QFileInfo>

namespace lumivex {

bool writeListWithCompanion(const QString& path, const QByteArray& text, QString* error)
{
    QString why;
    if (!writeFileAtomically(path, text, &why)) {
        if (error)
            *error = QStringLiteral("De lijst %1 kan niet worden geschreven: %2").arg(QDir::toNativeSeparators(path), why);
        return false;
    }
    const QString companion = path + QStringLiteral(".js");
    if (!writeListScript(path, text, &why)) {
        if (error)
            *error = QStringLiteral("Het bestand %1 kan niet worden geschreven: %2")
                         .arg(QDir::toNativeSeparators(companion), why);
        return false;
    }
    return true;
}

bool readTextLines(const QString& path, QStringList* lines, QString* error, qint64 maxBytes)
{
    // The one list reader: CR LF, CR and LF line ends, UTF-8 or else Windows-1252 per line.
    ListFileLimits limits;
    limits.maxBytes = maxBytes;
    ListFileRead read = readListFile(path, limits);
    if (!read.ok()) {
        const QString shown = QDir::toNativeSeparators(path);
        if (error) {
            switch (read.status) {
            case ListFileStatus::Missing: *error = QStringLiteral("Het bestand %1 bestaat niet.").arg(shown); break;
            case ListFileStatus::NotAFile: *error = QStringLiteral("%1 is geen gewoon bestand.").arg(shown); break;
            case ListFileStatus::TooLarge: *error = QStringLiteral("Het bestand %1 is te groot.").arg(shown); break;
            default: *error = QStringLiteral("Het bestand %1 kan niet worden gelezen.").arg(shown); break;
            }
        }
        return false;
    }
    *lines = std::move(read.lines);
    return true;
}

} // namespace lumivex
