#include "core/algemeen.h"
#include "support/mainprobe.h"
#include "core/mainmenus.h"
#include "core/mainwindow.h"
#include "core/toolbaricons.h"
#include "mainfixture.h"
#include "platform/paths.h"
#include "support/testutil.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace lumivex;
using lumivex::test::ui;

namespace {

struct Row {
    const char* menu;     // the menu (or submenu) that holds the item
    const char* name;
    int index;
    const char* caption;
    const char* shortcut;
    bool hidden;
};

// The whole command surface, top to bottom.
const Row kRows[] = {
    {"File", "FileOpen", -1, "Open Afbeelding", "Ctrl+O", false},
    {"File", "FileClipboard", -1, "Klembord (Neon effect)", "", false},
    {"File", "FileSave", -1, "Afbeelding Opslaan", "Ctrl+S", false},
    {"File", "FileMapMaken", -1, "Map Aanmaken", "", true},
    {"FileMapMaken", "FileMap", 1, "Map Aanmaken", "", false},
    {"FileMapMaken", "FileMap", 2, "Map Verwijderen", "", true},
    {"File", "Streep1", -1, "-", "", false},
    {"File", "FilePrint", -1, "Afbeelding Afdrukken", "Ctrl+P", false},
    {"File", "FilePrintPoster", -1, "Afdrukken als Poster", "", false},
    {"File", "Streep2", -1, "-", "", false},
    {"File", "FileExit", -1, "Exit", "Ctrl+Q", false},
    {"Edit", "EditUndo", -1, "Ongedaan Maken", "Ctrl+Z", false},
    {"Edit", "EditStreep1", -1, "-", "", false},
    {"Edit", "EditTekst", -1, "Tekst op Afbeelding", "", false},
    {"Edit", "EditKwartet", -1, "Kwartetspel Ontwerpen", "", false},
    {"Edit", "EditTekenen", -1, "Tekst Balloons", "", false},
    {"Windows", "Scherm", 1, "Open Afbeelding", "", true},
    {"Windows", "Scherm", 2, "Foto Collage", "", false},
    {"Windows", "Scherm", 3, "Schilderijlijst", "", false},
    {"Windows", "Scherm", 6, "-", "", false},
    {"Windows", "Scherm2", 1, "Legpuzzel", "", false},
    {"Windows", "Scherm2", 2, "Wallpaper", "", false},
    {"Windows", "Scherm2", 3, "Foto Mosaic", "", false},
    {"Windows", "Scherm2", 4, "Inkleuren", "", false},
    {"Windows", "Scherm2", 5, "Maskers", "", false},
    {"Windows", "Scherm2", 6, "Rode Ogen", "", false},
    {"Windows", "Scherm2", 7, "Clone", "", false},
    {"Windows", "Scherm2", 8, "Picture in Picture", "", false},
    {"Windows", "Scherm2", 9, "Neon Effect", "", false},
    {"Windows", "Scherm2", 10, "Tijdschrift", "", false},
    {"Windows", "Scherm2", 11, "Postzegelrand", "", false},
    {"Scherm2_11", "PostzegelRand", 20, "Smal", "", false},
    {"Scherm2_11", "PostzegelRand", 30, "Normaal", "", false},
    {"Scherm2_11", "PostzegelRand", 40, "Breed", "", false},
    {"Windows", "Scherm2", 12, "Hoekomslag", "", false},
    {"Scherm2_12", "TurnHoek", 1, "Linksboven", "", false},
    {"Scherm2_12", "TurnHoek", 2, "Rechtsboven", "", false},
    {"Scherm2_12", "TurnHoek", 3, "Linksonder", "", false},
    {"Scherm2_12", "TurnHoek", 4, "Rechtsonder", "", false},
    {"Windows", "Scherm2", 13, "Legitimatiebewijs", "", false},
    {"Windows", "Scherm2", 14, "Pentekening", "", false},
    {"Afbeelding", "FileInfo", -1, "Gegevens", "", false},
    {"Afbeelding", "StreepInfo", -1, "-", "", false},
    {"Afbeelding", "AfbeeldingHor", -1, "Flip Horizontaal", "", false},
    {"Afbeelding", "AfbeeldingVer", -1, "Flip Vertikaal", "", false},
    {"Afbeelding", "AfbeeldingOmklappen", -1, "Omklappen", "", false},
    {"AfbeeldingOmklappen", "Omklappen", 1, "Links in Rechts", "", false},
    {"AfbeeldingOmklappen", "Omklappen", 2, "Rechts in Links", "", false},
    {"AfbeeldingOmklappen", "Omklappen", 3, "Top in Bodem", "", false},
    {"AfbeeldingOmklappen", "Omklappen", 4, "Bodem in Top", "", false},
    {"Afbeelding", "AfbeeldingRot", -1, "Rotatie 90 Graden", "", false},
    {"Afbeelding", "AfbeeldingBijknippen", -1, "Bijknippen", "", false},
    {"Afbeelding", "AfbeeldingStreep0", -1, "-", "", false},
    {"Afbeelding", "AfbeeldingHistogram", -1, "Histogram", "", false},
    {"Afbeelding", "AfbeeldingStreep1", -1, "-", "", false},
    {"Afbeelding", "AfbeeldingVerklein", -1, "Foto's Verkleinen", "", false},
    {"Afbeelding", "AfbeeldingRenamen", -1, "Foto's Renamen", "", false},
    {"Afbeelding", "AfbeeldingVerplaats", -1, "Foto's Verplaatsen", "", false},
    {"Afbeelding", "AfbeeldingZoeken", -1, "Foto's Zoeken", "", false},
    {"Afbeelding", "AfbeeldingStreep2", -1, "-", "", false},
    {"Afbeelding", "AfbeeldingSlideshow", 1, "Slideshow", "", false},
    {"Afbeelding", "AfbeeldingSlideshow", 2, "Slideshow Exporteren", "", false},
    {"Filter1", "EditConvert", 0, "Grayscale", "", false},
    {"Filter1", "EditConvert", 1, "Negative", "", false},
    {"Filter1", "EditConvert", 2, "Light", "", false},
    {"Filter1", "EditConvert", 3, "Dark", "", false},
    {"Filter1", "EditConvert", 4, "Sharpen", "", false},
    {"Filter1", "EditConvert", 5, "Contrast", "", false},
    {"EditConvert_5", "EditContrastConvert", 1, "Positive", "", false},
    {"EditConvert_5", "EditContrastConvert", 2, "Negative", "", false},
    {"Filter1", "EditConvert", 6, "Pixelize", "", false},
    {"Filter1", "EditConvert", 7, "Reliëf", "", false},
    {"Filter1", "EditConvert", 8, "Swap Colors", "", false},
    {"EditConvert_8", "EditSwap", 1, "RGB --> BRG", "", false},
    {"EditConvert_8", "EditSwap", 2, "RGB --> GBR", "", false},
    {"EditConvert_8", "EditSwap", 3, "RGB --> RBG", "", false},
    {"EditConvert_8", "EditSwap", 4, "RGB --> BGR", "", false},
    {"EditConvert_8", "EditSwap", 5, "RGB --> GRB", "", false},
    {"Filter1", "EditConvert", 9, "Scattered", "", false},
    {"Filter1", "EditConvert", 10, "Blur", "", false},
    {"Filter1", "EditConvert", 11, "Aquarel", "", false},
    {"Filter1", "EditConvert", 12, "Defuse", "", false},
    {"Filter1", "EditConvert", 13, "Add noise", "", false},
    {"Filter1", "EditConvert", 14, "Edge", "", false},
    {"Filter1", "EditConvert", 15, "Contour (Input)", "", false},
    {"Filter1", "EditConvert", 16, "Sepia", "", false},
    {"Filter1", "EditConvert", 17, "Engrave (Input)", "", false},
    {"Filter1", "EditConvert", 18, "Filp Vertikaal", "", true},
    {"Filter1", "EditConvert", 19, "Flip Horizontaal", "", true},
    {"Filter1", "EditConvert", 20, "Icecold", "", false},
    {"Filter1", "EditConvert", 21, "Delete Color", "", false},
    {"EditConvert_21", "DeleteColors", 1, "Red", "", false},
    {"EditConvert_21", "DeleteColors", 2, "Green", "", false},
    {"EditConvert_21", "DeleteColors", 3, "Blue", "", false},
    {"EditConvert_21", "DeleteColors", 4, "Red and Green", "", false},
    {"EditConvert_21", "DeleteColors", 5, "Green and Blue", "", false},
    {"EditConvert_21", "DeleteColors", 6, "Red and Blue", "", false},
    {"Filter2", "EditConvert2", 1, "Nederlandse Vlag", "", false},
    {"Filter2", "EditConvert2", 2, "Wave", "", false},
    {"Filter2", "EditConvert2", 3, "Amphibious", "", false},
    {"Filter2", "EditConvert2", 4, "Silhuette", "", false},
    {"Filter2", "EditConvert2", 5, "Zandtekening", "", false},
    {"Filter2", "EditConvert2", 6, "kleuren", "", false},
    {"EditConvert2_6", "SchermInkleuren", 1, "Rood", "", false},
    {"EditConvert2_6", "SchermInkleuren", 2, "Groen", "", false},
    {"EditConvert2_6", "SchermInkleuren", 3, "Blauw", "", false},
    {"EditConvert2_6", "SchermInkleuren", 4, "Geel", "", false},
    {"EditConvert2_6", "SchermInkleuren", 5, "Paars", "", false},
    {"EditConvert2_6", "SchermInkleuren", 6, "Cyaan", "", false},
    {"EditConvert2_6", "SchermInkleuren", 7, "Wit", "", false},
    {"EditConvert2_6", "SchermInkleuren", 8, "Lichtgrijs", "", false},
    {"EditConvert2_6", "SchermInkleuren", 9, "Donkergrijs", "", false},
    {"Filter2", "EditConvert2", 7, "Random Kleuren", "", false},
    {"Filter2", "EditConvert2", 8, "Kaleidoscoop", "", false},
    {"Filter2", "EditConvert2", 9, "Quatro", "", false},
    {"Filter2", "EditConvert2", 10, "Oud Hollands", "", false},
    {"Filter2", "EditConvert2", 11, "Blocks", "", false},
    {"Filter2", "EditConvert2", 12, "Gloeien", "", false},
    {"Filter2", "EditConvert2", 13, "Delftsblauw", "", false},
    {"Filter2", "EditConvert2", 14, "Old Foto", "", false},
    {"Filter2", "EditConvert2", 15, "Transparant Border", "", false},
    {"Filter2", "EditConvert2", 16, "Shuffle", "", false},
    {"Filter2", "EditConvert2", 17, "Lightness", "", false},
    {"Filter2", "EditConvert2", 18, "Transparant (Input)", "", false},
    {"Filter2", "EditConvert2", 19, "Thermique", "", false},
    {"Website", "WebSlideshow", -1, "Html Slideshows", "", false},
    {"Website", "AfbeeldingNaarHtml", -1, "Afbeelding naar Html", "", false},
    {"Website", "Flippage", -1, "Flippage", "", false},
    {"Tools", "ToolsConfig", -1, "Configuratie", "", false},
    {"Tools", "ConfigStreep1", -1, "-", "", false},
    {"Tools", "ToolsCalculator", -1, "Calculator", "", false},
    {"Tools", "ConfigKladblok", -1, "Kladblok", "", false},
    {"Help", "HelpHelp", -1, "Help (pdf)", "F1", false},
    {"Help", "HelpSpecialeTekens", -1, "Speciale Tekens", "", false},
    {"Help", "DpiScreen", -1, "Beeldscherm", "", false},
    {"Help", "HelpStreep1", -1, "-", "", false},
    {"Help", "HelpMeerSoftware", -1, "Meer Software", "", false},
    {"Help", "Capture", -1, "Schermafdruk", "", false},
    {"Capture", "SchermAfdruk", 1, "Met Lumivex", "", false},
    {"Capture", "SchermAfdruk", 2, "Zonder Lumivex", "", false},
};

void expectTree(const MainMenus& menus)
{
    QStringList seen;
    for (const Row& r : kRows) {
        const QString name = MainMenus::controlName(QString::fromUtf8(r.name), r.index);
        SCOPED_TRACE(name.toStdString());
        QAction* a = menus.action(QString::fromUtf8(r.name), r.index);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->objectName(), name);
        // A caption "-" is a separator line, which carries no text.
        const bool separator = QString::fromUtf8(r.caption) == "-";
        EXPECT_EQ(a->text(), separator ? QString() : QString::fromUtf8(r.caption));
        EXPECT_EQ(a->isSeparator(), separator);
        EXPECT_EQ(a->shortcut().toString(), QString::fromUtf8(r.shortcut));
        EXPECT_EQ(a->isVisible(), !r.hidden);
        QMenu* holder = menus.menu(QString::fromUtf8(r.menu));
        ASSERT_NE(holder, nullptr);
        EXPECT_TRUE(holder->actions().contains(a));
        seen << name;
    }
    // Nothing in the tree beyond the table (the menus of the bar themselves aside).
    for (const QString& n : menus.controlNames()) {
        if (n == "File" || n == "Edit" || n == "Windows" || n == "Afbeelding" || n == "Filter1" ||
            n == "Filter2" || n == "Website" || n == "Tools" || n == "Help")
            continue;
        EXPECT_TRUE(seen.contains(n)) << n.toStdString();
    }
}

void touch(const QString& path, bool executable = false)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nexit 0\n");
    f.close();
    if (executable)
        f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

// The id of a window by its name.
WindowId idOf(const QString& name)
{
    for (WindowId id : allWindowIds())
        if (windowName(id) == name)
            return id;
    ADD_FAILURE() << "no window " << name.toStdString();
    return WindowId::None;
}

// A main window with its menus, in a program folder of its own.
struct MainFixture : test::MainWindowTest {
    QStringList registerRecorders(QStringList* opened, const QStringList& windows)
    {
        for (const QString& w : windows)
            m->menus().registerWindow(idOf(w), [opened, w] { *opened << w; });
        return windows;
    }
};

} // namespace

TEST(MainMenus, EveryCaptionShortcutAndHiddenItem)
{
    QMenuBar bar;
    MainMenus menus(&bar);
    expectTree(menus);

    QStringList titles;
    for (QAction* a : bar.actions())
        titles << a->text();
    EXPECT_EQ(titles, QStringList({"Bestand", "Bewerking", "Tools", "Afbeelding", "Filters", "Effecten", "Website",
                                   "Instellingen", "Help"}));
    EXPECT_FALSE(menus.action("FileInfo")->isEnabled());
    EXPECT_EQ(menus.action("Nothing"), nullptr);
    EXPECT_EQ(menus.action("EditConvert", 22), nullptr);
}

TEST(MainMenus, ClicksReportNameAndIndex)
{
    QMenuBar bar;
    MainMenus menus(&bar);
    std::vector<std::pair<QString, int>> clicks;
    QObject::connect(&menus, &MainMenus::clicked, [&](const QString& n, int i) { clicks.push_back({n, i}); });
    menus.action("EditConvert", 13)->trigger();
    menus.action("FileSave")->trigger();
    menus.action("PostzegelRand", 30)->trigger();
    ASSERT_EQ(clicks.size(), 3u);
    EXPECT_EQ(clicks[0], std::make_pair(QString("EditConvert"), 13));
    EXPECT_EQ(clicks[1], std::make_pair(QString("FileSave"), -1));
    EXPECT_EQ(clicks[2], std::make_pair(QString("PostzegelRand"), 30));

    int bound = 0;
    menus.action("EditUndo")->setEnabled(false);
    menus.bind("EditUndo", -1, [&] { ++bound; });
    EXPECT_TRUE(menus.action("EditUndo")->isEnabled());
    menus.action("EditUndo")->trigger();
    EXPECT_EQ(bound, 1);
}

TEST_F(MainFixture, TheWindowCarriesTheTreeWithTheBrowsersPopup)
{
    expectTree(m->menus());
    EXPECT_EQ(m->menus().bar(), m->menuBar());
    // The folder list's popup and the Gegevens item are the browser's own objects.
    EXPECT_EQ(m->menus().menu("FileMapMaken"), ui(m).FileMapMaken);
    EXPECT_EQ(m->menus().action("FileInfo"), ui(m).FileInfo);
    EXPECT_FALSE(ui(m).FileInfo->isEnabled());
    QStringList popup;
    for (QAction* a : ui(m).FileMapMaken->actions())
        if (a->isVisible())
            popup << a->text();
    EXPECT_EQ(popup, QStringList({"Map Aanmaken"}));
    // Built once, whoever calls it again.
    m->setupCommands();
    EXPECT_EQ(m->menuBar()->actions().size(), 9);
}

TEST_F(MainFixture, ToolbarToolTipsAndPictures)
{
    const char* tips[20] = {" Afbeeldingen zoeken ", " Open Afbeelding ", " Afbeelding Opslaan ",
                            " Afbeelding Afdrukken ", " Slideshow Starten ", " In- Uitpakken van afbeeldingen ",
                            "", "", " Tekst Balloons ", " Histogram ", " Afbeeldingen verkleinen ",
                            " Afbeelding bijknippen ", " Afbeeldingen renamen ", " Tekst op afbeelding plaatsen ",
                            " Afdrukken als Poster ", "", "", " Instellingen ", "", " Hulp bij dit programma "};
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        const bool empty = i == 6 || i == 7 || i == 15 || i == 16 || i == 18;
        EXPECT_EQ(ui(m).Knop[i]->toolTip(), QString::fromUtf8(tips[i]));
        EXPECT_EQ(ui(m).Knop[i]->icon().isNull(), empty);
        const QImage own = drawToolbarPicture(i);
        EXPECT_EQ(own.isNull(), empty);
        if (!empty) {
            EXPECT_EQ(own.size(), QSize(24, 24));
            // Something is drawn, and not over the whole square.
            int opaque = 0;
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 24; ++x)
                    opaque += qAlpha(own.pixel(x, y)) > 0;
            EXPECT_GT(opaque, 40);
            EXPECT_LT(opaque, 24 * 24);
        }
    }
    EXPECT_TRUE(drawToolbarPicture(20).isNull());
}

TEST_F(MainFixture, EmptyToolbarSlotOnlyPlaysThePressAnimation)
{
    for (int slot : {6, 18}) {
        QToolButton* k = ui(m).Knop[slot];
        const QPoint rest = k->pos();
        EXPECT_EQ(rest, QPoint((60 + 540 * slot) / 15, 3));
        QPoint during;
        QTimer::singleShot(100, [&] { during = k->pos(); });
        m->Knop_Click(slot);
        EXPECT_EQ(during, rest + QPoint(1, 1));
        EXPECT_EQ(k->pos(), rest);
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(shell.opened.isEmpty());
    EXPECT_TRUE(shell.started.isEmpty());
}

TEST_F(MainFixture, ListCheckStopsTheSlideshowAndWebCommands)
{
    QStringList opened;
    registerRecorders(&opened, {"SlideForm", "Webform", "FlipForm", "Img2Htm"});
    ASSERT_EQ(ui(m).List1->count(), 0);

    m->menus().action("AfbeeldingSlideshow", 1)->trigger();
    m->menus().action("AfbeeldingSlideshow", 2)->trigger();
    m->menus().action("WebSlideshow")->trigger();
    m->menus().action("Flippage")->trigger();
    m->Knop_Click(4);
    EXPECT_EQ(dialogs.messages, QStringList(5, "Geen afbeeldingen in de lijst!"));
    EXPECT_EQ(dialogs.titles, QStringList(5, QString()));   // the program's title
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(QFile::exists(algemeen().OutputFolder + "/Slideshow.lst"));
    EXPECT_FALSE(QFile::exists(algemeen().OutputFolder + "/Slideshow"));

    // "Afbeelding naar Html" checks nothing.
    m->menus().action("AfbeeldingNaarHtml")->trigger();
    EXPECT_EQ(opened, QStringList({"Img2Htm"}));

    // With a picture in the list the windows open.
    ui(m).List1->addItem("a.jpg");
    dialogs.messages.clear();
    m->menus().action("WebSlideshow")->trigger();
    m->menus().action("AfbeeldingSlideshow", 1)->trigger();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(opened, QStringList({"Img2Htm", "Webform", "SlideForm"}));
}

TEST_F(MainFixture, CommandsOfTheMainWindowItselfAreEnabled)
{
    EXPECT_TRUE(m->menus().action("FileSave", -1)->isEnabled());
    EXPECT_TRUE(ui(m).Knop[2]->isEnabled());
    EXPECT_TRUE(m->menus().action("Scherm2", 2)->isEnabled());
    EXPECT_TRUE(m->menus().action("SchermAfdruk", 1)->isEnabled());
    EXPECT_TRUE(m->menus().action("SchermAfdruk", 2)->isEnabled());
}

TEST_F(MainFixture, WindowsOfOtherPartsStayDisabledUntilTheyRegister)
{
    struct Case { const char* control; int index; int slot; const char* window; };
    const Case cases[] = {
        {"FilePrint", -1, 3, "Afdrukken"},      {"FilePrintPoster", -1, 14, "PosterForm"},
        {"AfbeeldingZoeken", -1, 0, "ZoekForm"},
        {"EditTekenen", -1, 8, "Balloons"},     {"AfbeeldingHistogram", -1, 9, "Histogram"},
        {"AfbeeldingBijknippen", -1, 11, "SizeForm"}, {"AfbeeldingRenamen", -1, 12, "RenameForm"},
        {"EditTekst", -1, 13, "TekstForm"},     {"Scherm2", 3, -1, "Mosaic"},
        {"AfbeeldingVerplaats", -1, -1, "CopyMap"}, {"EditKwartet", -1, -1, "KwartetForm"},
        {"", -1, 5, "Zipform"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        QAction* a = *c.control ? m->menus().action(c.control, c.index) : nullptr;
        if (a) {
            EXPECT_FALSE(a->isEnabled());
        }
        if (c.slot >= 0) {
            EXPECT_FALSE(ui(m).Knop[c.slot]->isEnabled());
        }
        std::vector<int> runs;
        m->menus().registerCommand(idOf(c.window), [&runs](int index) { runs.push_back(index); });
        if (a) {
            EXPECT_TRUE(a->isEnabled());
            a->trigger();
        }
        if (c.slot >= 0) {
            EXPECT_TRUE(ui(m).Knop[c.slot]->isEnabled());
            m->Knop_Click(c.slot);
        }
        const size_t expected = (a ? 1 : 0) + (c.slot >= 0 ? 1 : 0);
        ASSERT_EQ(runs.size(), expected);
        if (a) {
            EXPECT_EQ(runs.front(), c.index);
        }
        m->menus().registerCommand(idOf(c.window), [](int) {});   // the locals go out of scope
    }
    EXPECT_FALSE(ui(m).HoekKnop->isEnabled());
    int loupe = 0;
    m->menus().registerWindow(WindowId::Loep, [&] { ++loupe; });
    EXPECT_TRUE(ui(m).HoekKnop->isEnabled());
    ui(m).HoekKnop->click();
    EXPECT_EQ(loupe, 1);
    m->menus().registerWindow(WindowId::Loep, [] {});
}

TEST_F(MainFixture, HelpPluginsAndTheMakersPage)
{
    // Nothing there yet: nothing happens and nothing is said.
    m->menus().action("HelpHelp")->trigger();
    m->menus().action("AfbeeldingVerklein")->trigger();
    EXPECT_TRUE(shell.opened.isEmpty());
    EXPECT_TRUE(shell.started.isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());

    touch(folder.file("Plugins/Help.pdf"));
    touch(folder.file("Plugins/Resize"), true);
    m->menus().action("HelpHelp")->trigger();
    m->Knop_Click(19);
    m->Knop_Click(10);
    EXPECT_EQ(shell.opened, QStringList(2, folder.file("Plugins/Help.pdf")));
    ASSERT_EQ(shell.started, QStringList({folder.file("Plugins/Resize")}));
    EXPECT_EQ(shell.startArgs[0], QStringList({"1"}));

    m->menus().action("HelpMeerSoftware")->trigger();
    EXPECT_EQ(shell.opened.last(), commandSettings().moreSoftwareAddress);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(MainFixture, CalculatorAndEditorComeFromThePath)
{
    const CommandSettings saved = commandSettings();
    commandSettings().calculators = {"lumivex-no-such-calculator"};
    commandSettings().textEditors = {"lumivex-no-such-editor", "sh"};
    m->menus().action("ToolsCalculator")->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith("Er is geen rekenmachine gevonden."));
    EXPECT_TRUE(shell.started.isEmpty());

    m->menus().action("ConfigKladblok")->trigger();
    EXPECT_EQ(dialogs.messages.size(), 1);
    ASSERT_EQ(shell.started.size(), 1);
    EXPECT_TRUE(shell.started[0].endsWith("/sh"));
    EXPECT_TRUE(shell.startArgs[0].isEmpty());

    shell.startResult = false;
    m->menus().action("ConfigKladblok")->trigger();
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].startsWith("Kan de teksteditor"));
    commandSettings() = saved;
}

TEST_F(MainFixture, PanelsSpecialCharactersAndExit)
{
    m->menus().action("Scherm", 2)->trigger();
    EXPECT_TRUE(ui(m).TumbFrame->isVisibleTo(m.get()));
    m->menus().action("FileOpen")->trigger();
    EXPECT_TRUE(ui(m).Frame1->isVisibleTo(m.get()));
    EXPECT_FALSE(ui(m).TumbFrame->isVisibleTo(m.get()));
    m->Scherm_Click(2);
    ui(m).ExportKnop->click();
    EXPECT_TRUE(ui(m).Frame1->isVisibleTo(m.get()));
    m->Scherm_Click(3);
    m->Knop_Click(1);
    EXPECT_TRUE(ui(m).Frame1->isVisibleTo(m.get()));

    m->menus().action("HelpSpecialeTekens")->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith("Bijzondere combinaties\r\n"));

    // Exit closes the window (the close itself is held back here: it would end the program).
    struct CloseCatcher : QObject {
        int closes = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() != QEvent::Close)
                return false;
            ++closes;
            e->ignore();
            return true;
        }
    } catcher;
    m->show();
    m->installEventFilter(&catcher);
    m->menus().action("FileExit")->trigger();
    EXPECT_EQ(catcher.closes, 1);
    m->removeEventFilter(&catcher);
}
