#include "plugins/slideshow/playerlist.h"

#include "core/plugins.h"
#include "platform/listfile.h"

#include <algorithm>

namespace lumivex::player {

QString listMissingMessage() { return QStringLiteral("Kan 'Slideshow.lst' niet vinden!"); }
QString listEmptyMessage() { return QStringLiteral("Geen afbeeldingen in 'Slideshow.lst'!"); }

QStringList slideEntries(const QStringList& lines)
{
    QStringList entries;
    for (const QString& line : lines) {
        const bool onlySpaces = std::all_of(line.cbegin(), line.cend(), [](QChar c) { return c == u' '; });
        if (!onlySpaces)
            entries << line;
    }
    return entries;
}

PlayerList readPlayerList(const QString& folder)
{
    PlayerList list;
    const ListFileRead read = readListFile(folder + u'/' + QString::fromLatin1(kSlideshowListName));
    if (!read.ok()) {
        list.message = listMissingMessage();
        return list;
    }
    list.entries = slideEntries(read.lines);
    if (list.entries.isEmpty())
        list.message = listEmptyMessage();
    return list;
}

} // namespace lumivex::player
