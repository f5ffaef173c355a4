// Every window of the program as a screen reader meets it: the main window with each of its
// panels, its own dialogs and every window the libraries register, opened as the menus open
// them.  A window that a later library registers is walked here too.
#include "core/config.h"
#include "core/inputform.h"
#include "core/mainmenus.h"
#include "core/mainwindow.h"
#include "core/menutable.h"
#include "core/saveform.h"
#include "core/algemeen.h"
#include "filetools/filetoolwindows.h"
#include "platform/accessibility.h"
#include "platform/folderlist.h"
#include "platform/picturebox.h"
#include "platform/screen.h"
#include "printing/afdrukken.h"
#include "slideshow/slideshowwindows.h"
#include "support/accessibilitywalk.h"
#include "support/testutil.h"
#include "templates/templates.h"
#include "tools/toolwindow.h"

#include <QApplication>
#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace lumivex::test {
namespace {

std::string report(const QStringList& faults) { return faults.join(u'\n').toStdString(); }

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
        for (auto registerWindows : {registerPrintingWindows, registerTemplateWindows, registerSlideshowWindows,
                                     registerFileToolWindows, registerToolWindows})
            registerWindows(*m);
        m->show();
        ASSERT_TRUE(m->Dir1->setPath(pictures.path()));
        m->List1->setCurrentRow(0);
    }
};

TEST_F(ProgramWindows, MainWindowAndItsPanels)
{
    EXPECT_TRUE(accessibilityFaults(m.get()).isEmpty()) << "start screen\n" << report(accessibilityFaults(m.get()));
    for (int panel : {1, 2, 3}) {
        m->Scherm_Click(panel);
        const QStringList faults = accessibilityFaults(m.get());
        EXPECT_TRUE(faults.isEmpty()) << "panel " << panel << "\n" << report(faults);
    }
}

TEST_F(ProgramWindows, DialogsOfTheMainWindow)
{
    {
        Saveform f(m->SlideBackPic->image(), algemeen(), m.get());
        f.show();
        EXPECT_TRUE(accessibilityFaults(&f).isEmpty()) << report(accessibilityFaults(&f));
    }
    {
        Config f(m.get());
        f.show();
        EXPECT_TRUE(accessibilityFaults(&f).isEmpty()) << report(accessibilityFaults(&f));
    }
    {
        InputForm* f = InputForm::load(m.get());
        f->show();
        EXPECT_TRUE(accessibilityFaults(f).isEmpty()) << report(accessibilityFaults(f));
        InputForm::unload();
    }
}

TEST_F(ProgramWindows, EveryRegisteredWindowAsTheMenusOpenIt)
{
    std::set<QString> names{QStringLiteral("Loep"), QStringLiteral("Saveform")};
    forEachMenuRow([&](const MenuRow& r) {
        if (r.window)
            names.insert(QString::fromLatin1(r.window));
    });
    for (const ToolbarSlot& slot : toolbarSlots())
        if (slot.window)
            names.insert(QString::fromLatin1(slot.window));

    int walked = 0;
    for (const QString& name : names) {
        if (!m->menus().available(name))
            continue;
        SCOPED_TRACE(name.toStdString());
        QStringList faults;
        bool opened = false;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w)
                return;
            poll.stop();
            opened = true;
            faults = accessibilityFaults(w);
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        });
        poll.start();
        m->menus().run(name);
        poll.stop();
        if (!opened)
            continue;   // a procedure, or a window that said why it cannot open
        ++walked;
        EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << "\n" << report(faults);
    }
    EXPECT_GE(walked, 13);
}

} // namespace
} // namespace lumivex::test

namespace lumivex::test {
namespace {

TEST(AccessibilityWalk, FindsUnnamedControlsAndOffersNoHiddenOrDecorativeOnes)
{
    QWidget window;
    auto* unnamed = new QPushButton(&window);
    unnamed->setObjectName("Knop");
    auto* picture = new PictureBox(&window);
    picture->setObjectName("Pic");
    picture->setAccessibleName("Pic");   // reads its object name
    auto* scratch = new PictureBox(&window);
    scratch->setObjectName("Scratch");
    scratch->hide();
    auto* block = new QLabel(&window);
    block->setObjectName("Block");
    setDecorative(block);
    window.show();

    const QStringList faults = accessibilityFaults(&window);
    EXPECT_EQ(faults, QStringList({"QWidget/Knop: geen naam", "QWidget/Pic: leest zijn objectnaam voor"}));
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
    EXPECT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->indexOfChild(QAccessible::queryAccessibleInterface(picture)), 1);

    // Shown again, it is offered again.
    scratch->show();
    EXPECT_EQ(root->childCount(), 3);
}

TEST(AccessibilityWalk, TheProgressBarCarriesItsPercentage)
{
    PictureBox bar;
    bar.setAccessibleName("Voortgang");
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&bar);
    EXPECT_EQ(a->role(), QAccessible::Graphic);
    bar.setProgressValue(42);
    EXPECT_EQ(a->role(), QAccessible::ProgressBar);
    ASSERT_NE(a->valueInterface(), nullptr);
    EXPECT_EQ(a->valueInterface()->currentValue().toInt(), 42);
    EXPECT_EQ(a->text(QAccessible::Value), "42%");
}

} // namespace
} // namespace lumivex::test
