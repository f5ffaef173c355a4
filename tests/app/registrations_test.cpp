// The program's registrations: every window the menus, the toolbar and HoekKnop run is
// registered exactly once, under its own name, and opens.
#include "app/appwindows.h"
#include "app/appwindows.h"


#include <set>

namespace lumivex::test {
namespace {

TEST_F(ProgramWindows, EveryWindowIsRegisteredOnceAndOpensUnderItsName)
{
    // Every id is run by the menus, and every id is registered once.
    const std::vector<WindowId> run = commandWindowIds();
    for (WindowId id : allWindowIds()) {
        SCOPED_TRACE(windowName(id).toStdString());
        EXPECT_EQ(m->menus().registrations(id), 1);
        EXPECT_NE(std::find(run.begin(), run.end(), id), run.end()) << "no menu item runs it";
    }

    // The procedures open no window of their own.
    const std::set<WindowId> procedures{WindowId::MaakWallpaper, WindowId::SchermAfdruk};
    for (WindowId id : run) {
        if (procedures.count(id))
            continue;
        SCOPED_TRACE(windowName(id).toStdString());
        QString opened;
        EXPECT_TRUE(openWindow(id, [&](QWidget* w) { opened = w->objectName(); }));
        EXPECT_EQ(opened, windowName(id));
    }
}

} // namespace
} // namespace lumivex::test
