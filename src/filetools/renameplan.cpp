#include "filetools/renameplan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace lumivex {

QString renameNumber(int i)
{
    return QString::number(i).rightJustified(3, u'0');
}

QString renameBaseProblem(const QString& base, const QStringList& files)
{
    if (base.contains(u'/') || base.contains(QChar(0)))
        return QStringLiteral("Een naam voor de bestanden mag geen \"/\" bevatten.");
    if (base.startsWith(u'.'))
        return QStringLiteral("Een naam voor de bestanden mag niet met een punt beginnen: de afbeeldingen zouden verborgen worden.");
    const std::vector<RenameStep> plan = planRenames(files, base);
    for (const RenameStep& s : plan)
        if (QFile::encodeName(s.to).size() > 255)
            return QStringLiteral("De naam is te lang: %1 wordt langer dan 255 bytes.").arg(s.to);
    return {};
}

std::vector<RenameStep> planRenames(const QStringList& files, const QString& base)
{
    std::vector<RenameStep> plan;
    plan.reserve(files.size());
    for (int i = 0; i < files.size(); ++i)
        plan.push_back({files[i], base + u'-' + renameNumber(i) + files[i].right(4)});
    return plan;
}

namespace {

bool taken(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

} // namespace

RenameOutcome runRenames(const QString& folder, const std::vector<RenameStep>& plan,
                         const std::function<void(int)>& progress)
{
    RenameOutcome out;
    const QString dir = folder.endsWith(u'/') ? folder : folder + u'/';
    std::vector<char> pending(plan.size(), 1);
    int done = 0;
    auto finish = [&](size_t i) {
        pending[i] = 0;
        if (progress)
            progress(done);
        ++done;
    };
    // Names that a pending step still gives up.
    QHash<QString, size_t> byName;
    for (size_t j = 0; j < plan.size(); ++j)
        byName.insert(plan[j].from, j);
    auto heldByPending = [&](const QString& name) {
        const auto it = byName.constFind(name);
        return it != byName.constEnd() && pending[*it] && plan[*it].from != plan[*it].to;
    };
    bool moved = true;
    while (moved) {
        moved = false;
        for (size_t i = 0; i < plan.size(); ++i) {
            if (!pending[i])
                continue;
            const RenameStep& s = plan[i];
            if (s.from == s.to) {          // already bears its name
                ++out.renamed;
                finish(i);
                moved = true;
                continue;
            }
            if (taken(dir + s.to)) {
                if (heldByPending(s.to))
                    continue;              // its turn comes once that file has moved on
                out.failed << QStringLiteral("%1 -> %2: die naam bestaat al").arg(s.from, s.to);
                finish(i);
                moved = true;
                continue;
            }
            QFile f(dir + s.from);
            if (f.rename(dir + s.to)) {    // QFile::rename never replaces an existing file
                ++out.renamed;
            } else {
                out.failed << QStringLiteral("%1 -> %2: %3").arg(s.from, s.to, f.errorString());
            }
            finish(i);
            moved = true;
        }
    }
    for (size_t i = 0; i < plan.size(); ++i)
        if (pending[i]) {
            out.failed << QStringLiteral("%1 -> %2: die naam bestaat al").arg(plan[i].from, plan[i].to);
            finish(i);
        }
    return out;
}

} // namespace lumivex
