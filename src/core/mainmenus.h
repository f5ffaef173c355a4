#pragma once
// The menu tree of the main window, built into a menu bar from the command tables of
// core/menutable.h (every item with its control name, index, caption and shortcut) and found
// again by name.
//
// An item of a control array is named "<name>_<index>" (EditConvert_3); an item that is no
// array carries its bare name (FileSave).  A menu of the bar and an item that opens a
// submenu are QMenus; their menuAction() is the item.  Separators are actions too.
#include "core/windowids.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>

class QAction;
class QMenu;
class QMenuBar;

namespace lumivex {

struct MenuRow;

class MainMenus : public QObject {
    Q_OBJECT
public:
    // Builds the whole tree into the bar.  The folder list's popup FileMapMaken (with its items
    // FileMap_1 and FileMap_2) and the item FileInfo belong to the folder browser, which makes
    // and connects them; when they are given they are put into the tree as they are, otherwise
    // the tree makes its own (which only report their clicks).
    explicit MainMenus(QMenuBar* bar, QMenu* fileMapMaken = nullptr, QAction* fileInfo = nullptr,
                       QObject* parent = nullptr);

    static QString controlName(const QString& name, int index = -1);

    // The item (or the menu's own item) by control name and index; nullptr when there is none.
    QAction* action(const QString& name, int index = -1) const;
    // The menu of the bar, or the submenu that an item opens; nullptr when there is none.
    QMenu* menu(const QString& name, int index = -1) const;
    // Every control name of the tree, in the order of the tree (menus before their items).
    const QStringList& controlNames() const { return order_; }

    // Connects the item's click to the handler and enables the item.
    void bind(const QString& name, int index, std::function<void()> handler);

    QMenuBar* bar() const { return bar_; }

    // The windows and procedures of other parts of the program register how they are run;
    // the items and toolbar slots that run them stay disabled until then.  A window is
    // registered under its id (WindowId::Afdrukken, SlideForm, Saveform, Loep, ...) with a
    // function that opens it modally and returns when it has closed; a procedure of a menu
    // array (SchermAfdruk) receives the item's index.  A later registration of an id replaces
    // the earlier one.
    void registerCommand(WindowId id, std::function<void(int index)> run);
    void registerWindow(WindowId id, std::function<void()> open);
    bool available(WindowId id) const { return commands_.contains(id); }
    // How often the id has been registered (the program registers each window once).
    int registrations(WindowId id) const { return registrations_.value(id); }
    // Runs a registered command; false when there is none of that id.
    bool run(WindowId id, int index = -1) const;

signals:
    // A command was registered.
    void commandsChanged();

    // Every click of an item that opens no submenu: control name and index (-1: no array).
    void clicked(const QString& name, int index);

private:
    QMenu* topMenu(const char* name, const QString& caption);
    QAction* item(QMenu* in, const char* name, int index, const QString& caption, const char* shortcut = nullptr);
    QMenu* submenu(QMenu* in, const char* name, int index, const QString& caption);
    void separator(QMenu* in, const char* name, int index = -1);
    void adopt(QMenu* in, QAction* a, const QString& key);
    void build(QMenu* in, std::span<const MenuRow> rows, QMenu* fileMapMaken, QAction* fileInfo);
    void remember(const QString& key, QAction* a);

    QMenuBar* bar_;
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
    QStringList order_;
    QHash<WindowId, std::function<void(int)>> commands_;
    QHash<WindowId, int> registrations_;
};

// What the Tools items start and which page "Meer Software" opens.  The calculator and the
// text editor are the first of their lists found on the PATH.
struct CommandSettings {
    QStringList calculators{QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                            QStringLiteral("galculator"), QStringLiteral("mate-calc"), QStringLiteral("xcalc")};
    QStringList textEditors{QStringLiteral("gedit"), QStringLiteral("gnome-text-editor"), QStringLiteral("kate"),
                            QStringLiteral("mousepad"), QStringLiteral("pluma"), QStringLiteral("xed"),
                            QStringLiteral("leafpad")};
    QString moreSoftwareAddress = QStringLiteral("https://www.lumivex.nl/software");
};

CommandSettings& commandSettings();

} // namespace lumivex
