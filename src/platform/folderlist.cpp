#include "platform/folderlist.h"

#include "platform/accessibility.h"
#include "platform/files.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>

namespace lumivex {

void fillDriveList(QComboBox* drives, const QString& folder)
{
    if (!drives)
        return;
    const QSignalBlocker block(drives);
    drives->clear();
    const QStringList roots = driveList();
    drives->addItems(roots);
    int best = 0;
    qsizetype bestLength = 0;
    for (int i = 0; i < roots.size(); ++i) {
        const QString& r = roots[i];
        const bool holds = folder == r || folder.startsWith(r.endsWith(u'/') ? r : r + u'/');
        if (holds && r.size() > bestLength) {
            best = i;
            bestLength = r.size();
        }
    }
    drives->setCurrentIndex(best);
}
namespace {
constexpr int kPathRole = Qt::UserRole + 1;
}

FolderList::FolderList(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemDoubleClicked, this, &FolderList::openItem);
    keepSelectionReadable(this);
}

bool FolderList::setPath(const QString& path)
{
    QFileInfo fi(path);
    if (!fi.isDir() || !fi.isReadable())
        return false;
    const QString clean = QDir::cleanPath(fi.absoluteFilePath());
    const bool changed = clean != path_;
    path_ = clean;
    refresh();
    if (changed)
        emit pathChanged(path_);
    return true;
}

void FolderList::refresh()
{
    clear();
    if (path_.isEmpty())
        return;
    // Ancestors, root first, each indented one step further.
    QStringList chain;
    QDir d(path_);
    chain.prepend(path_);
    while (d.cdUp())
        chain.prepend(d.absolutePath());
    int depth = 0;
    for (const QString& p : chain) {
        const QString name = p == QStringLiteral("/") ? QStringLiteral("/") : QFileInfo(p).fileName();
        auto* it = new QListWidgetItem(QString(depth * 2, u' ') + name, this);
        it->setData(kPathRole, p);
        if (p == path_)
            setCurrentItem(it);
        ++depth;
    }
    for (const QString& sub : subfolders(path_)) {
        auto* it = new QListWidgetItem(QString(depth * 2, u' ') + sub, this);
        it->setData(kPathRole, path_ == QStringLiteral("/") ? u'/' + sub : path_ + u'/' + sub);
    }
}

void FolderList::openItem(QListWidgetItem* item)
{
    if (item)
        setPath(item->data(kPathRole).toString());
}

void FolderList::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton) {
        emit rightButtonPressed(e->globalPosition().toPoint());
        return;
    }
    QListWidget::mousePressEvent(e);
}

void FolderList::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        openItem(currentItem());
        return;
    }
    QListWidget::keyPressEvent(e);
}

} // namespace lumivex
