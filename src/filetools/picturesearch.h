#pragma once
// Searching a folder tree for pictures: the files of a folder that match a pattern and whose
// name holds a keyword, then each subfolder whole (depth first).  Names come sorted without
// regard to case; dot names count as hidden and only regular files and real folders count.
// Folders behind links are not entered and no folder is entered twice, so loops end.
#include <QString>

#include <functional>

namespace lumivex {

struct SearchHit {
    QString name;   // the file name as listed
    QString path;   // folder + "/" + name
};

// Does the name match a wildcard pattern such as "*.Jpg" (without regard to case; "*.*"
// matches every name)?
bool matchesPattern(const QString& name, const QString& pattern);

// Calls onHit for every hit in search order; onHit returns false to stop.  pump, when given,
// is called about every 16 ms so that a window stays responsive.  Returns the number of hits.
int searchPictures(const QString& root, const QString& pattern, const QString& keyword,
                   const std::function<bool(const SearchHit&)>& onHit,
                   const std::function<void()>& pump = {});

} // namespace lumivex
