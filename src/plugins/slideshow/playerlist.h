#pragma once
// The player's list of slides: Slideshow.lst in the program's own folder, one picture path a
// line, as Lumivex's slideshow export writes it.
#include <QString>
#include <QStringList>

namespace lumivex::player {

// The messages that end the player before its first slide.
QString listMissingMessage();   // "Kan 'Slideshow.lst' niet vinden!"
QString listEmptyMessage();     // "Geen afbeeldingen in 'Slideshow.lst'!"

// The lines of a list that name slides: a line that is empty or holds only spaces is passed
// over, every other is kept exactly as read, its spaces included.
QStringList slideEntries(const QStringList& lines);

struct PlayerList {
    QStringList entries;   // the slides' paths, in list order
    QString message;       // why the player cannot start; empty when it can
    bool ok() const { return message.isEmpty(); }
};

// Reads folder/Slideshow.lst.  A list that is missing or cannot be read (not a file, too
// large, no permission) gives listMissingMessage(); one without a single slide gives
// listEmptyMessage().
PlayerList readPlayerList(const QString& folder);

} // namespace lumivex::player
