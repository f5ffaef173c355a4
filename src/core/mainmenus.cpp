#include "core/mainmenus.h"

#include "core/menutable.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace lumivex {

CommandSettings& commandSettings()
{
    static CommandSettings s;
    return s;
}

QString MainMenus::controlName(const QString& name, int index)
{
    return index < 0 ? name : name + u'_' + QString::number(index);
}

void MainMenus::remember(const QString& key, QAction* a)
{
    a->setObjectName(key);
    actions_.insert(key, a);
    order_ << key;
}

QMenu* MainMenus::topMenu(const char* name, const QString& caption)
{
    QMenu* m = bar_->addMenu(caption);
    const QString key = QString::fromLatin1(name);
    m->setObjectName(key);
    m->setAccessibleName(caption);
    remember(key, m->menuAction());
    menus_.insert(key, m);
    return m;
}

QAction* MainMenus::item(QMenu* in, const char* name, int index, const QString& caption, const char* shortcut)
{
    QAction* a = in->addAction(caption);
    const QString base = QString::fromLatin1(name);
    remember(controlName(base, index), a);
    if (shortcut)
        a->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    connect(a, &QAction::triggered, this, [this, base, index] { emit clicked(base, index); });
    return a;
}

QMenu* MainMenus::submenu(QMenu* in, const char* name, int index, const QString& caption)
{
    QMenu* m = in->addMenu(caption);
    const QString key = controlName(QString::fromLatin1(name), index);
    m->setObjectName(key);
    m->setAccessibleName(caption);
    remember(key, m->menuAction());
    menus_.insert(key, m);
    return m;
}

void MainMenus::separator(QMenu* in, const char* name, int index)
{
    // A line without text: a caption would be drawn beside the line.
    QAction* a = in->addSeparator();
    remember(controlName(QString::fromLatin1(name), index), a);
}

QAction* MainMenus::action(const QString& name, int index) const
{
    return actions_.value(controlName(name, index), nullptr);
}

QMenu* MainMenus::menu(const QString& name, int index) const
{
    return menus_.value(controlName(name, index), nullptr);
}

void MainMenus::bind(const QString& name, int index, std::function<void()> handler)
{
    QAction* a = action(name, index);
    if (!a)
        return;
    connect(a, &QAction::triggered, this, [h = std::move(handler)] { h(); });
    a->setEnabled(true);
}

void MainMenus::registerCommand(WindowId id, std::function<void(int)> run)
{
    if (!run || id == WindowId::None)
        return;
    commands_.insert(id, std::move(run));
    ++registrations_[id];
    emit commandsChanged();
}

void MainMenus::registerWindow(WindowId id, std::function<void()> open)
{
    if (!open)
        return;
    registerCommand(id, [open = std::move(open)](int) { open(); });
}

bool MainMenus::run(WindowId id, int index) const
{
    const auto it = commands_.constFind(id);
    if (it == commands_.constEnd())
        return false;
    // A copy: the command may register others while it runs.
    const std::function<void(int)> f = it.value();
    f(index);
    return true;
}

void MainMenus::adopt(QMenu* in, QAction* a, const QString& key)
{
    if (in && !in->actions().contains(a))
        in->addAction(a);
    remember(key, a);
}

void MainMenus::build(QMenu* in, std::span<const MenuRow> rows, QMenu* fileMapMaken, QAction* fileInfo)
{
    for (const MenuRow& r : rows) {
        const QString caption = QString::fromUtf8(r.caption);
        QAction* a = nullptr;
        if (!r.submenu.empty()) {
            QMenu* sub = nullptr;
            if (fileMapMaken && r.name == QLatin1StringView("FileMapMaken")) {
                // The folder browser's own popup, with its items, goes into the tree as it is.
                sub = fileMapMaken;
                sub->setTitle(caption);
                adopt(in, sub->menuAction(), QStringLiteral("FileMapMaken"));
                sub->setObjectName(QStringLiteral("FileMapMaken"));
                menus_.insert(QStringLiteral("FileMapMaken"), sub);
                for (QAction* item : sub->actions())
                    if (!item->isSeparator() && !item->objectName().isEmpty())
                        remember(item->objectName(), item);
            } else {
                sub = submenu(in, r.name, r.index, caption);
                build(sub, r.submenu, fileMapMaken, fileInfo);
            }
            a = sub->menuAction();
        } else if (caption == QLatin1StringView("-")) {
            separator(in, r.name, r.index);
            continue;
        } else if (fileInfo && r.name == QLatin1StringView("FileInfo")) {
            // The folder browser's item, which it enables itself.
            fileInfo->setText(caption);
            adopt(in, fileInfo, QStringLiteral("FileInfo"));
            continue;
        } else {
            a = item(in, r.name, r.index, caption, r.shortcut);
        }
        if (r.flags & MenuHidden)
            a->setVisible(false);
        if (r.flags & MenuDisabled)
            a->setEnabled(false);
    }
}

MainMenus::MainMenus(QMenuBar* bar, QMenu* fileMapMaken, QAction* fileInfo, QObject* parent)
    : QObject(parent), bar_(bar)
{
    setObjectName(QStringLiteral("MainMenus"));
    for (const MenuTable& t : mainMenuTables())
        build(topMenu(t.name, QString::fromUtf8(t.caption)), t.rows, fileMapMaken, fileInfo);
}

} // namespace lumivex
