#pragma once
// A hidden file list: a folder, a pattern list and the matching file names, in order.
#include <QString>
#include <QStringList>

namespace lumivex {

class FileList {
public:
    void setPattern(const QString& pattern) { pattern_ = pattern; refresh(); }
    QString pattern() const { return pattern_; }
    void setPath(const QString& path) { path_ = path; refresh(); }
    QString path() const { return path_; }
    void refresh();

    int listCount() const { return static_cast<int>(items_.size()); }
    QString list(int index) const { return index >= 0 && index < items_.size() ? items_[index] : QString(); }
    const QStringList& items() const { return items_; }
    // path & "/" & item
    QString fullPath(int index) const;

private:
    QString path_;
    QString pattern_ = QStringLiteral("*.*");
    QStringList items_;
};

} // namespace lumivex
