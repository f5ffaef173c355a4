// Every window of the program as a screen reader meets it: the main window with each of its
// panels, its own dialogs and every window the libraries register, opened as the menus open
// them.  A window that a later library registers is walked here too.
#include "app/registrations.h"
#include "app/appwindows.h"
#include "core/config.h"
#include "support/mainprobe.h"
#include "core/inputform.h"
#include "core/mainmenus.h"
#include "core/mainwindow.h"
#include "core/menutable.h"
#include "core/saveform.h"
#include "core/algemeen.h"
#include "platform/accessibility.h"
#include "platform/folderlist.h"
#include "platform/picturebox.h"
#include "platform/screen.h"
#include "support/accessibilitywalk.h"
#include "support/captionfit.h"
#include "support/testutil.h"
#include "support/windowlook.h"

#include <QApplication>
#include <QAccessible>
#include <QAccessibleWidget>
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

TEST_F(ProgramWindows, MainWindowAndItsPanels)
{
    EXPECT_TRUE(accessibilityFaults(m.get()).isEmpty()) << "start screen\n" << report(accessibilityFaults(m.get()));
    for (int panel : {1, 2, 3}) {
        m->Scherm_Click(panel);
        const QStringList faults = accessibilityFaults(m.get());
        EXPECT_TRUE(faults.isEmpty()) << "panel " << panel << "\n" << report(faults);
        EXPECT_TRUE(captionFaults(m.get()).isEmpty()) << "panel " << panel << "\n" << report(captionFaults(m.get()));
        EXPECT_TRUE(disabledLookFaults(m.get()).isEmpty()) << "panel " << panel << "\n" << report(disabledLookFaults(m.get()));
    }
}

TEST_F(ProgramWindows, DialogsOfTheMainWindow)
{
    {
        Saveform f(ui(m).SlideBackPic->image(), algemeen(), m.get());
        f.show();
        EXPECT_TRUE(accessibilityFaults(&f).isEmpty()) << report(accessibilityFaults(&f));
        EXPECT_TRUE(captionFaults(&f).isEmpty()) << report(captionFaults(&f));
        EXPECT_TRUE(disabledLookFaults(&f).isEmpty()) << report(disabledLookFaults(&f));
    }
    {
        Config f(m.get());
        f.show();
        EXPECT_TRUE(accessibilityFaults(&f).isEmpty()) << report(accessibilityFaults(&f));
        EXPECT_TRUE(captionFaults(&f).isEmpty()) << report(captionFaults(&f));
        EXPECT_TRUE(disabledLookFaults(&f).isEmpty()) << report(disabledLookFaults(&f));
    }
    {
        InputForm* f = InputForm::load(m.get());
        f->show();
        EXPECT_TRUE(accessibilityFaults(f).isEmpty()) << report(accessibilityFaults(f));
        EXPECT_TRUE(captionFaults(f).isEmpty()) << report(captionFaults(f));
        EXPECT_TRUE(disabledLookFaults(f).isEmpty()) << report(disabledLookFaults(f));
        InputForm::unload();
    }
}

TEST_F(ProgramWindows, EveryRegisteredWindowAsTheMenusOpenIt)
{
    const std::vector<WindowId> names = commandWindowIds();

    int walked = 0;
    for (WindowId id : names) {
        const QString name = windowName(id);
        if (!m->menus().available(id))
            continue;
        SCOPED_TRACE(name.toStdString());
        QStringList faults;
        QStringList cut;
        const bool opened = openWindow(id, [&](QWidget* w) {
            faults = accessibilityFaults(w);
            faults += disabledLookFaults(w);
            cut = captionFaults(w);
        });
        if (!opened)
            continue;   // a procedure, or a window that said why it cannot open
        ++walked;
        EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << "\n" << report(faults);
        EXPECT_TRUE(cut.isEmpty()) << name.toStdString() << "\n" << report(cut);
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

TEST(AccessibilityWalk, ALabelIsReadWithTheValueItShows)
{
    QWidget window;
    auto* number = new QLabel(QStringLiteral("3"), &window);
    number->setObjectName("TellerLabel");
    number->setAccessibleName(QStringLiteral("Nummer van de lay-out"));
    auto* plain = new QLabel(QStringLiteral("Afbeeldingen : 12"), &window);
    auto* empty = new QLabel(&window);
    empty->setAccessibleName(QStringLiteral("Grootte van de poster"));
    window.show();

    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(number);
    EXPECT_EQ(a->role(), QAccessible::StaticText);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Nummer van de lay-out: 3"));
    number->setText(QStringLiteral("14"));   // the name follows the text
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Nummer van de lay-out: 14"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(plain)->text(QAccessible::Name), plain->text());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(empty)->text(QAccessible::Name),
              QStringLiteral("Grootte van de poster"));
    EXPECT_EQ(labelReadText(QStringLiteral("Afbeeldingen"), plain->text()), plain->text());
    EXPECT_TRUE(accessibilityFaults(&window).isEmpty()) << report(accessibilityFaults(&window));

    // A label whose fixed name hides its text, as before: the walk names it.
    const auto fixedName = [](const QString& key, QObject* o) -> QAccessibleInterface* {
        if (key == QLatin1String("QLabel") && o->objectName() == QLatin1String("Formaat"))
            return new QAccessibleWidget(static_cast<QWidget*>(o), QAccessible::StaticText);
        return nullptr;
    };
    QAccessible::installFactory(fixedName);
    auto* hidden = new QLabel(&window);
    hidden->setObjectName("Formaat");
    hidden->setText(QStringLiteral("A4 staand"));
    hidden->setAccessibleName(QStringLiteral("Papierformaat"));
    hidden->show();
    const QStringList faults = accessibilityFaults(&window);
    QAccessible::removeFactory(fixedName);
    EXPECT_EQ(faults, QStringList{"QWidget/Formaat: tekst \"A4 staand\" niet op de bus (naam \"Papierformaat\")"});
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
