#pragma once
// The command tables of the main window: one per menu of the bar, and one for the toolbar.
//
// A row holds all there is to one item: its control name and index, its caption and shortcut,
// and what a click runs: a command of the main window itself (handler), or a window or
// procedure that another part of the program registers under a name (window; the item stays
// disabled until that name is registered, see MainMenus::registerWindow).  An item with both
// runs its handler, which opens the window itself; the window then only enables the item.
// MainMenus builds the menu bar from these tables and Main::Menu_Click dispatches each click
// through them, so an item is found, captioned and run in one place.
#include "core/windowids.h"

#include <QStringView>

#include <span>

namespace lumivex {

class Main;

// What a click runs in the main window; index is the item's index (-1 when it is no array).
using MenuHandler = void (*)(Main& m, int index);

enum MenuFlag : unsigned {
    MenuHidden = 1,           // in the tree but not shown
    MenuDisabled = 2,         // disabled until its owner enables it
    MenuListCheck = 4,        // the window runs only when the picture list holds pictures
    MenuRunsWhileBusy = 8,    // runs even while another command is still running
};

struct MenuRow {
    const char* name;                       // control name
    int index;                              // -1: no control array
    const char* caption;                    // "-": a separator
    const char* shortcut = nullptr;
    MenuHandler handler = nullptr;
    WindowId window = WindowId::None;       // the registered window or procedure it runs
    unsigned flags = 0;
    std::span<const MenuRow> submenu = {};  // not empty: the item opens this submenu
};

// A menu of the bar.
struct MenuTable {
    const char* name;
    const char* caption;
    std::span<const MenuRow> rows;
};

// The menus of the bar, left to right.
std::span<const MenuTable> mainMenuTables();

// The row of an item (of any menu or submenu) by control name and index; nullptr when none.
const MenuRow* findMenuRow(QStringView name, int index);

// Calls f(row) for every row of every menu and submenu, in the order of the tree.
template <class F>
void forEachMenuRow(F&& f)
{
    struct Walk {
        static void rows(std::span<const MenuRow> rs, F& f)
        {
            for (const MenuRow& r : rs) {
                f(r);
                rows(r.submenu, f);
            }
        }
    };
    for (const MenuTable& t : mainMenuTables())
        Walk::rows(t.rows, f);
}

// A slot of the toolbar: its tool tip (nullptr: an empty slot) and what a click runs, as a
// menu row does.
struct ToolbarSlot {
    const char* toolTip;
    MenuHandler handler = nullptr;
    WindowId window = WindowId::None;
};

constexpr int kToolbarSlots = 20;
std::span<const ToolbarSlot, kToolbarSlots> toolbarSlots();

} // namespace lumivex
