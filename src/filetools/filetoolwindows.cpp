#include "filetools/filetoolwindows.h"

#include "core/mainmenus.h"
#include "core/mainservices.h"
#include "filetools/copymap.h"
#include "filetools/renameform.h"
#include "filetools/zipform.h"
#include "filetools/zoekform.h"

namespace lumivex {

void registerFileToolWindows(MainServices& m)
{
    registerZipWindow(m);
    MainMenus& menus = m.menus();
    menus.registerWindow(WindowId::CopyMap, [&m] {
        CopyMap window(m.window());
        window.openModal();
    });
    menus.registerWindow(WindowId::RenameForm, [&m] {
        RenameForm window(m);
        window.openModal();
    });
    menus.registerWindow(WindowId::ZoekForm, [&m] {
        ZoekForm window(m);
        window.openModal();
    });
}

} // namespace lumivex
