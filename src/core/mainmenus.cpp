#include "core/mainmenus.h"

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
    QAction* a = in->addSeparator();
    a->setText(QStringLiteral("-"));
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

void MainMenus::registerCommand(const QString& name, std::function<void(int)> run)
{
    if (!run)
        return;
    commands_.insert(name, std::move(run));
    emit commandsChanged();
}

void MainMenus::registerWindow(const QString& name, std::function<void()> open)
{
    if (!open)
        return;
    registerCommand(name, [open = std::move(open)](int) { open(); });
}

bool MainMenus::run(const QString& name, int index) const
{
    const auto it = commands_.constFind(name);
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

MainMenus::MainMenus(QMenuBar* bar, QMenu* fileMapMaken, QAction* fileInfo, QObject* parent)
    : QObject(parent), bar_(bar)
{
    setObjectName(QStringLiteral("MainMenus"));

    // Bestand
    QMenu* file = topMenu("File", QStringLiteral("Bestand"));
    item(file, "FileOpen", -1, QStringLiteral("Open Afbeelding"), "Ctrl+O");
    item(file, "FileClipboard", -1, QStringLiteral("Klembord (Neon effect)"));
    item(file, "FileSave", -1, QStringLiteral("Afbeelding Opslaan"), "Ctrl+S");
    if (fileMapMaken) {
        // Hidden in the menu; the folder list shows it as its popup.
        fileMapMaken->setTitle(QStringLiteral("Map Aanmaken"));
        adopt(file, fileMapMaken->menuAction(), QStringLiteral("FileMapMaken"));
        fileMapMaken->setObjectName(QStringLiteral("FileMapMaken"));
        menus_.insert(QStringLiteral("FileMapMaken"), fileMapMaken);
        for (QAction* a : fileMapMaken->actions())
            if (!a->isSeparator() && !a->objectName().isEmpty())
                remember(a->objectName(), a);
    } else {
        fileMapMaken = submenu(file, "FileMapMaken", -1, QStringLiteral("Map Aanmaken"));
        item(fileMapMaken, "FileMap", 1, QStringLiteral("Map Aanmaken"));
        item(fileMapMaken, "FileMap", 2, QStringLiteral("Map Verwijderen"))->setVisible(false);
    }
    fileMapMaken->menuAction()->setVisible(false);
    separator(file, "Streep1");
    item(file, "FilePrint", -1, QStringLiteral("Afbeelding Afdrukken"), "Ctrl+P");
    item(file, "FilePrintPoster", -1, QStringLiteral("Afdrukken als Poster"));
    separator(file, "Streep2");
    item(file, "FileExit", -1, QStringLiteral("Exit"), "Ctrl+Q");

    // Bewerking
    QMenu* edit = topMenu("Edit", QStringLiteral("Bewerking"));
    item(edit, "EditUndo", -1, QStringLiteral("Ongedaan Maken"), "Ctrl+Z");
    separator(edit, "EditStreep1");
    item(edit, "EditTekst", -1, QStringLiteral("Tekst op Afbeelding"));
    item(edit, "EditKwartet", -1, QStringLiteral("Kwartetspel Ontwerpen"));
    item(edit, "EditTekenen", -1, QStringLiteral("Tekst Balloons"));

    // Tools (the menu named Windows)
    QMenu* windows = topMenu("Windows", QStringLiteral("Tools"));
    item(windows, "Scherm", 1, QStringLiteral("Open Afbeelding"))->setVisible(false);
    item(windows, "Scherm", 2, QStringLiteral("Foto Collage"));
    item(windows, "Scherm", 3, QStringLiteral("Schilderijlijst"));
    separator(windows, "Scherm", 6);
    item(windows, "Scherm2", 1, QStringLiteral("Legpuzzel"));
    item(windows, "Scherm2", 2, QStringLiteral("Wallpaper"));
    item(windows, "Scherm2", 3, QStringLiteral("Foto Mosaic"));
    item(windows, "Scherm2", 4, QStringLiteral("Inkleuren"));
    item(windows, "Scherm2", 5, QStringLiteral("Maskers"));
    item(windows, "Scherm2", 6, QStringLiteral("Rode Ogen"));
    item(windows, "Scherm2", 7, QStringLiteral("Clone"));
    item(windows, "Scherm2", 8, QStringLiteral("Picture in Picture"));
    item(windows, "Scherm2", 9, QStringLiteral("Neon Effect"));
    item(windows, "Scherm2", 10, QStringLiteral("Tijdschrift"));
    {
        QMenu* stamp = submenu(windows, "Scherm2", 11, QStringLiteral("Postzegelrand"));
        item(stamp, "PostzegelRand", 20, QStringLiteral("Smal"));
        item(stamp, "PostzegelRand", 30, QStringLiteral("Normaal"));
        item(stamp, "PostzegelRand", 40, QStringLiteral("Breed"));
        QMenu* curl = submenu(windows, "Scherm2", 12, QStringLiteral("Hoekomslag"));
        item(curl, "TurnHoek", 1, QStringLiteral("Linksboven"));
        item(curl, "TurnHoek", 2, QStringLiteral("Rechtsboven"));
        item(curl, "TurnHoek", 3, QStringLiteral("Linksonder"));
        item(curl, "TurnHoek", 4, QStringLiteral("Rechtsonder"));
    }
    item(windows, "Scherm2", 13, QStringLiteral("Legitimatiebewijs"));
    item(windows, "Scherm2", 14, QStringLiteral("Pentekening"));

    // Afbeelding
    QMenu* picture = topMenu("Afbeelding", QStringLiteral("Afbeelding"));
    if (fileInfo) {
        fileInfo->setText(QStringLiteral("Gegevens"));
        adopt(picture, fileInfo, QStringLiteral("FileInfo"));
    } else {
        item(picture, "FileInfo", -1, QStringLiteral("Gegevens"))->setEnabled(false);
    }
    separator(picture, "StreepInfo");
    item(picture, "AfbeeldingHor", -1, QStringLiteral("Flip Horizontaal"));
    item(picture, "AfbeeldingVer", -1, QStringLiteral("Flip Vertikaal"));
    {
        QMenu* fold = submenu(picture, "AfbeeldingOmklappen", -1, QStringLiteral("Omklappen"));
        item(fold, "Omklappen", 1, QStringLiteral("Links in Rechts"));
        item(fold, "Omklappen", 2, QStringLiteral("Rechts in Links"));
        item(fold, "Omklappen", 3, QStringLiteral("Top in Bodem"));
        item(fold, "Omklappen", 4, QStringLiteral("Bodem in Top"));
    }
    item(picture, "AfbeeldingRot", -1, QStringLiteral("Rotatie 90 Graden"));
    item(picture, "AfbeeldingBijknippen", -1, QStringLiteral("Bijknippen"));
    separator(picture, "AfbeeldingStreep0");
    item(picture, "AfbeeldingHistogram", -1, QStringLiteral("Histogram"));
    separator(picture, "AfbeeldingStreep1");
    item(picture, "AfbeeldingVerklein", -1, QStringLiteral("Foto's Verkleinen"));
    item(picture, "AfbeeldingRenamen", -1, QStringLiteral("Foto's Renamen"));
    item(picture, "AfbeeldingVerplaats", -1, QStringLiteral("Foto's Verplaatsen"));
    item(picture, "AfbeeldingZoeken", -1, QStringLiteral("Foto's Zoeken"));
    separator(picture, "AfbeeldingStreep2");
    item(picture, "AfbeeldingSlideshow", 1, QStringLiteral("Slideshow"));
    item(picture, "AfbeeldingSlideshow", 2, QStringLiteral("Slideshow Exporteren"));

    // Filters
    QMenu* filters = topMenu("Filter1", QStringLiteral("Filters"));
    item(filters, "EditConvert", 0, QStringLiteral("Grayscale"));
    item(filters, "EditConvert", 1, QStringLiteral("Negative"));
    item(filters, "EditConvert", 2, QStringLiteral("Light"));
    item(filters, "EditConvert", 3, QStringLiteral("Dark"));
    item(filters, "EditConvert", 4, QStringLiteral("Sharpen"));
    {
        QMenu* contrast = submenu(filters, "EditConvert", 5, QStringLiteral("Contrast"));
        item(contrast, "EditContrastConvert", 1, QStringLiteral("Positive"));
        item(contrast, "EditContrastConvert", 2, QStringLiteral("Negative"));
    }
    item(filters, "EditConvert", 6, QStringLiteral("Pixelize"));
    item(filters, "EditConvert", 7, QStringLiteral("Reliëf"));
    {
        QMenu* swap = submenu(filters, "EditConvert", 8, QStringLiteral("Swap Colors"));
        item(swap, "EditSwap", 1, QStringLiteral("RGB --> BRG"));
        item(swap, "EditSwap", 2, QStringLiteral("RGB --> GBR"));
        item(swap, "EditSwap", 3, QStringLiteral("RGB --> RBG"));
        item(swap, "EditSwap", 4, QStringLiteral("RGB --> BGR"));
        item(swap, "EditSwap", 5, QStringLiteral("RGB --> GRB"));
    }
    item(filters, "EditConvert", 9, QStringLiteral("Scattered"));
    item(filters, "EditConvert", 10, QStringLiteral("Blur"));
    item(filters, "EditConvert", 11, QStringLiteral("Aquarel"));
    item(filters, "EditConvert", 12, QStringLiteral("Defuse"));
    item(filters, "EditConvert", 13, QStringLiteral("Add noise"));
    item(filters, "EditConvert", 14, QStringLiteral("Edge"));
    item(filters, "EditConvert", 15, QStringLiteral("Contour (Input)"));
    item(filters, "EditConvert", 16, QStringLiteral("Sepia"));
    item(filters, "EditConvert", 17, QStringLiteral("Engrave (Input)"));
    item(filters, "EditConvert", 18, QStringLiteral("Filp Vertikaal"))->setVisible(false);
    item(filters, "EditConvert", 19, QStringLiteral("Flip Horizontaal"))->setVisible(false);
    item(filters, "EditConvert", 20, QStringLiteral("Icecold"));
    {
        QMenu* del = submenu(filters, "EditConvert", 21, QStringLiteral("Delete Color"));
        item(del, "DeleteColors", 1, QStringLiteral("Red"));
        item(del, "DeleteColors", 2, QStringLiteral("Green"));
        item(del, "DeleteColors", 3, QStringLiteral("Blue"));
        item(del, "DeleteColors", 4, QStringLiteral("Red and Green"));
        item(del, "DeleteColors", 5, QStringLiteral("Green and Blue"));
        item(del, "DeleteColors", 6, QStringLiteral("Red and Blue"));
    }

    // Effecten
    QMenu* effects = topMenu("Filter2", QStringLiteral("Effecten"));
    item(effects, "EditConvert2", 1, QStringLiteral("Nederlandse Vlag"));
    item(effects, "EditConvert2", 2, QStringLiteral("Wave"));
    item(effects, "EditConvert2", 3, QStringLiteral("Amphibious"));
    item(effects, "EditConvert2", 4, QStringLiteral("Silhuette"));
    item(effects, "EditConvert2", 5, QStringLiteral("Zandtekening"));
    {
        QMenu* tint = submenu(effects, "EditConvert2", 6, QStringLiteral("kleuren"));
        const char* colours[9] = {"Rood", "Groen", "Blauw", "Geel", "Paars", "Cyaan", "Wit", "Lichtgrijs", "Donkergrijs"};
        for (int i = 0; i < 9; ++i)
            item(tint, "SchermInkleuren", i + 1, QString::fromLatin1(colours[i]));
    }
    item(effects, "EditConvert2", 7, QStringLiteral("Random Kleuren"));
    item(effects, "EditConvert2", 8, QStringLiteral("Kaleidoscoop"));
    item(effects, "EditConvert2", 9, QStringLiteral("Quatro"));
    item(effects, "EditConvert2", 10, QStringLiteral("Oud Hollands"));
    item(effects, "EditConvert2", 11, QStringLiteral("Blocks"));
    item(effects, "EditConvert2", 12, QStringLiteral("Gloeien"));
    item(effects, "EditConvert2", 13, QStringLiteral("Delftsblauw"));
    item(effects, "EditConvert2", 14, QStringLiteral("Old Foto"));
    item(effects, "EditConvert2", 15, QStringLiteral("Transparant Border"));
    item(effects, "EditConvert2", 16, QStringLiteral("Shuffle"));
    item(effects, "EditConvert2", 17, QStringLiteral("Lightness"));
    item(effects, "EditConvert2", 18, QStringLiteral("Transparant (Input)"));
    item(effects, "EditConvert2", 19, QStringLiteral("Thermique"));

    // Website
    QMenu* web = topMenu("Website", QStringLiteral("Website"));
    item(web, "WebSlideshow", -1, QStringLiteral("Html Slideshows"));
    item(web, "AfbeeldingNaarHtml", -1, QStringLiteral("Afbeelding naar Html"));
    item(web, "Flippage", -1, QStringLiteral("Flippage"));

    // Instellingen (the menu named Tools)
    QMenu* tools = topMenu("Tools", QStringLiteral("Instellingen"));
    item(tools, "ToolsConfig", -1, QStringLiteral("Configuratie"));
    separator(tools, "ConfigStreep1");
    item(tools, "ToolsCalculator", -1, QStringLiteral("Calculator"));
    item(tools, "ConfigKladblok", -1, QStringLiteral("Kladblok"));

    // Help
    QMenu* help = topMenu("Help", QStringLiteral("Help"));
    item(help, "HelpHelp", -1, QStringLiteral("Help (pdf)"), "F1");
    item(help, "HelpSpecialeTekens", -1, QStringLiteral("Speciale Tekens"));
    item(help, "DpiScreen", -1, QStringLiteral("Beeldscherm"));
    separator(help, "HelpStreep1");
    item(help, "HelpMeerSoftware", -1, QStringLiteral("Meer Software"));
    {
        QMenu* capture = submenu(help, "Capture", -1, QStringLiteral("Schermafdruk"));
        item(capture, "SchermAfdruk", 1, QStringLiteral("Met Lumivex"));
        item(capture, "SchermAfdruk", 2, QStringLiteral("Zonder Lumivex"));
    }
}

} // namespace lumivex
