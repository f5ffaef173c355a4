#include "filetools/picturesearch.h"

#include "platform/files.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <utility>

namespace lumivex {

bool matchesPattern(const QString& name, const QString& pattern)
{
    if (pattern == QStringLiteral("*.*") || pattern == QStringLiteral("*"))
        return true;
    // The common "*.ext" without a regular expression.
    if (pattern.startsWith(QStringLiteral("*.")) && !pattern.mid(1).contains(u'*') && !pattern.contains(u'?'))
        return name.endsWith(pattern.mid(1), Qt::CaseInsensitive);
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern, QRegularExpression::UnanchoredWildcardConversion),
                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression anchored(QRegularExpression::anchoredPattern(re.pattern()), re.patternOptions());
    return anchored.match(name).hasMatch();
}

namespace {

struct Walk {
    QString pattern;
    QString keyword;
    const std::function<bool(const SearchHit&)>& onHit;
    const std::function<void()>& pump;
    QElapsedTimer sincePump;
    QSet<std::pair<dev_t, ino_t>> seen;
    int hits = 0;
    bool stopped = false;

    void maybePump()
    {
        if (pump && sincePump.elapsed() >= 16) {
            pump();
            sincePump.restart();
        }
    }

    void folder(const QString& path)
    {
        const QByteArray encoded = QFile::encodeName(path.isEmpty() ? QStringLiteral("/") : path);
        DIR* d = ::opendir(encoded.constData());
        if (!d)
            return;   // a folder that cannot be read yields nothing
        struct stat self;
        if (::fstat(::dirfd(d), &self) != 0 || seen.contains({self.st_dev, self.st_ino})) {
            ::closedir(d);
            return;
        }
        seen.insert({self.st_dev, self.st_ino});
        QStringList files, folders;
        while (dirent* e = ::readdir(d)) {
            if (e->d_name[0] == '.')
                continue;   // ".", ".." and hidden names
            unsigned char type = e->d_type;
            if (type == DT_UNKNOWN) {
                struct stat st;
                if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;
                type = S_ISREG(st.st_mode) ? DT_REG : S_ISDIR(st.st_mode) ? DT_DIR : DT_UNKNOWN;
            }
            if (type == DT_REG) {
                const QString name = QFile::decodeName(e->d_name);
                if (matchesPattern(name, pattern) && name.contains(keyword, Qt::CaseInsensitive))
                    files << name;
            } else if (type == DT_DIR) {
                folders << QFile::decodeName(e->d_name);
            }
            maybePump();
        }
        ::closedir(d);
        sortNamesCaseless(files);
        sortNamesCaseless(folders);
        for (const QString& name : files) {
            ++hits;
            if (!onHit({name, path + u'/' + name})) {
                stopped = true;
                return;
            }
            maybePump();
        }
        for (const QString& name : folders) {
            folder(path + u'/' + name);
            if (stopped)
                return;
        }
    }
};

} // namespace

int searchPictures(const QString& root, const QString& pattern, const QString& keyword,
                   const std::function<bool(const SearchHit&)>& onHit, const std::function<void()>& pump)
{
    Walk walk{pattern, keyword, onHit, pump, {}, {}, 0, false};
    walk.sincePump.start();
    QString start = root;
    while (start.size() > 1 && start.endsWith(u'/'))
        start.chop(1);
    // The root folder is joined as "" + "/" + name, so no path holds a doubled "/".
    walk.folder(start == QStringLiteral("/") ? QString() : start);
    return walk.hits;
}

} // namespace lumivex
