#pragma once
// Where a tree of web pages below "Website" is written.  The installed tree below the program
// folder is used as it is when the program folder can be written; otherwise (an installed copy)
// the same tree lives below the data folder (~/.local/share/Lumivex/Website/<name>), and the
// installed files of the tree are copied there before each run, so the browser opens that copy.
#include <QString>

namespace lumivex {

struct WebsiteTree {
    QString folder;   // the tree to write in and open from
    QString error;    // Dutch reason when the copy could not be made; empty on success
    bool ok() const { return error.isEmpty(); }
};

// The tree "Website/<name>" (name may hold "/" for a deeper tree, e.g. "Slideshow1").
WebsiteTree prepareWebsiteTree(const QString& name);

// The same with the program folder's writability given (for tests).
WebsiteTree prepareWebsiteTree(const QString& name, bool programFolderWritable);

// The folder prepareWebsiteTree writes in, without copying anything (it may not exist).
QString websiteTreeFolder(const QString& name);

// For tests: where the copy of an installed tree goes ("" restores the data folder), and
// whether the program folder counts as one that cannot be written.
void setWebsiteCopyForTests(const QString& root, bool programFolderReadOnly);

} // namespace lumivex
