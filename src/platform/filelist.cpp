#include "platform/filelist.h"

#include "platform/files.h"

namespace lumivex {

void FileList::refresh()
{
    items_ = path_.isEmpty() ? QStringList() : matchingFiles(path_, pattern_);
}

QString FileList::fullPath(int index) const
{
    const QString item = list(index);
    if (item.isEmpty())
        return {};
    return path_.endsWith(u'/') ? path_ + item : path_ + u'/' + item;
}

} // namespace lumivex
