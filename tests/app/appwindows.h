#pragma once
// The program's windows as the menus reach them: the main window with every library's windows
// registered and a folder of three pictures shown, and the windows opened one at a time.
#include "app/registrations.h"
#include "core/algemeen.h"
#include "core/config.h"
#include "core/inputform.h"
#include "core/mainmenus.h"
#include "core/mainwindow.h"
#include "core/menutable.h"
#include "core/saveform.h"
#include "core/windowids.h"
#include "platform/folderlist.h"
#include "platform/picturebox.h"
#include "platform/screen.h"
#include "support/mainprobe.h"
#include "support/testutil.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace lumivex::test {

// Every id the command table and the toolbar run, with the magnifier (HoekKnop) and the save
// dialog, in the order of their names.
inline std::vector<WindowId> commandWindowIds()
{
    std::set<WindowId> ids{WindowId::Loep, WindowId::Saveform};
    forEachMenuRow([&](const MenuRow& r) {
        if (r.window != WindowId::None)
            ids.insert(r.window);
    });
    for (const ToolbarSlot& slot : toolbarSlots())
        if (slot.window != WindowId::None)
            ids.insert(slot.window);
    std::vector<WindowId> sorted(ids.begin(), ids.end());
    std::sort(sorted.begin(), sorted.end(),
              [](WindowId a, WindowId b) { return windowName(a) < windowName(b); });
    return sorted;
}

// The main window as the program makes it, on a folder of three small pictures, the first one
// loaded.
struct ProgramWindows : ::testing::Test {
    TempProgramFolder folder;
    FakeDialogs dialogs;
    FakeShell shell;
    QTemporaryDir pictures;
    FixedScreen screen{QImage(64, 48, QImage::Format_RGB32), QPoint(10, 10)};
    std::unique_ptr<Main> m;

    void SetUp() override
    {
        for (int i = 0; i < 3; ++i) {
            QImage img = seededImage(40 + 10 * i, 30, static_cast<unsigned>(i + 1));
            ASSERT_TRUE(img.save(pictures.path() + QStringLiteral("/foto%1.bmp").arg(i), "BMP"));
        }
        m = std::make_unique<Main>();
        for (WindowRegistration registerWindows : allWindowRegistrations())
            registerWindows(*m);
        m->show();
        ASSERT_TRUE(ui(m).Dir1->setPath(pictures.path()));
        ui(m).List1->setCurrentRow(0);
    }

    // Runs the id as the menus do; the modal window it opens is handed to inspect and closed
    // again (Cancel).  False when it opened none (a procedure, or a window that said why it
    // cannot open).
    bool openWindow(WindowId id, const std::function<void(QWidget*)>& inspect)
    {
        bool opened = false;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w)
                return;
            poll.stop();
            opened = true;
            inspect(w);
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        });
        poll.start();
        m->menus().run(id);
        poll.stop();
        return opened;
    }

    // Hands every window of the program to inspect as it is shown, with its name: the main
    // window with each of its panels, its own dialogs, and every window the menus open.  The
    // number of windows the menus opened.
    int forEveryWindow(const std::function<void(const QString&, QWidget*)>& inspect)
    {
        for (int panel : {1, 2, 3}) {
            m->Scherm_Click(panel);
            inspect(QStringLiteral("Main (paneel %1)").arg(panel), m.get());
        }
        {
            Saveform f(ui(m).SlideBackPic->image(), algemeen(), m.get());
            f.show();
            inspect(QStringLiteral("Saveform"), &f);
        }
        {
            Config f(m.get());
            f.show();
            inspect(QStringLiteral("Config"), &f);
        }
        {
            InputForm* f = InputForm::load(m.get());
            f->show();
            inspect(QStringLiteral("InputForm"), f);
            InputForm::unload();
        }
        int opened = 0;
        for (WindowId id : commandWindowIds())
            if (m->menus().available(id) && openWindow(id, [&](QWidget* w) { inspect(windowName(id), w); }))
                ++opened;
        return opened;
    }
};

} // namespace lumivex::test
