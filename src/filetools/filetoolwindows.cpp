#include "filetools/filetoolwindows.h"

#include "core/mainmenus.h"
#include "core/mainwindow.h"
#include "filetools/copymap.h"
#include "filetools/renameform.h"
#include "filetools/zipform.h"
#include "filetools/zoekform.h"

namespace lumivex {

void registerFileToolWindows(Main& m)
{
    registerZipWindow(m);
    MainMenus& menus = m.menus();
    menus.registerWindow(QStringLiteral("CopyMap"), [&m] {
        CopyMap window(&m);
        window.exec();
    });
    menus.registerWindow(QStringLiteral("RenameForm"), [&m] {
        RenameForm window(m);
        window.exec();
    });
    menus.registerWindow(QStringLiteral("ZoekForm"), [&m] {
        ZoekForm window(m);
        window.exec();
    });
}

} // namespace lumivex
