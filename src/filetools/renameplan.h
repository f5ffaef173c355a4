#pragma once
// Numbering the pictures of a folder: file i of the list gets <base>-NNN(i) with its own
// extension (the last four characters of its name).  Nothing is ever replaced: the plan runs
// in chain order, freed names first, and a target that stays taken keeps that file's name.
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace lumivex {

inline constexpr int kRenameMaximum = 999;

// i as three digits: 0 -> "000", 9 -> "009", 10 -> "010", 100 -> "100".
QString renameNumber(int i);

// Why a base name cannot be used for these files (Dutch), or "" when it can: a "/" or NUL, a
// leading "." (every picture would become hidden), or a name longer than 255 bytes.
QString renameBaseProblem(const QString& base, const QStringList& files);

struct RenameStep {
    QString from;   // the file's name now
    QString to;     // the name it gets
};

// The steps in list order: file i of files gets base + "-" + renameNumber(i) + its extension.
std::vector<RenameStep> planRenames(const QStringList& files, const QString& base);

struct RenameOutcome {
    int renamed = 0;          // files that now bear their new name (also those that already did)
    QStringList failed;       // "old name -> new name: reason", in Dutch
};

// Carries out the plan in the folder.  progress(i) is called after each step with i counting
// the steps done (0 to count - 1), whatever order the chain takes.
RenameOutcome runRenames(const QString& folder, const std::vector<RenameStep>& plan,
                         const std::function<void(int done)>& progress = {});

} // namespace lumivex
