#include "filetools/cgzipfiles.h"

#include <limits>

namespace lumivex {

std::int16_t toInt16(std::int64_t value)
{
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        throw ZipError(6, {}, QStringLiteral("Overflow"));
    return static_cast<std::int16_t>(value);
}

CGZipFiles::CGZipFiles() { names_ << QStringLiteral("querty"); }

int CGZipFiles::find(const QString& key) const
{
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void CGZipFiles::AddFile(const QString& sFileName)
{
    const int i = find(sFileName);
    if (i >= 0 && !names_[i].isEmpty())
        throw ZipError(kAlreadyInList, QStringLiteral("CGZip::AddFile"), QStringLiteral("File is already in Zip List"));
    names_ << sFileName;
}

void CGZipFiles::RemoveFile(const QString& sFileName)
{
    const int i = find(sFileName);
    if (i < 0)
        throw ZipError(kNotInList, QStringLiteral("CGZip::RemoveFile"), QStringLiteral("File is not in Zip List"));
    names_.removeAt(i);
}

std::int32_t CGZipFiles::MakeZipFile()
{
    const QString source = QStringLiteral("CGZipFiles::MakeZipFile");
    try {
        ZipNameList list{};
        int count = 0;
        for (const QString& name : names_) {
            if (count >= kZipNameSlots)
                throw ZipError(9, source, QStringLiteral("Subscript out of range"));
            list[static_cast<size_t>(count++)] = name.toStdString();
        }
        return ZipArchive(toInt16(count), zipFileName_, list, 0, recurseFolders_, updatingZip_, 0, rootDirectory_,
                          0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    } catch (const ZipError& e) {
        throw ZipError(e.number, source, e.description);
    } catch (const std::exception& e) {
        throw ZipError(5, source, QString::fromLocal8Bit(e.what()));
    }
}

} // namespace lumivex
