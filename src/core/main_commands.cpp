// The main window's menus, toolbar and the commands that open other windows.
#include "core/mainwindow.h"

#include "controls/vistabutton.h"

#include "core/algemeen.h"
#include "core/config.h"
#include "core/mainmenus.h"
#include "core/plugins.h"
#include "core/progressdisplay.h"
#include "core/toolbaricons.h"
#include "core/utilities.h"
#include "platform/busy.h"
#include "platform/dialogs.h"
#include "platform/picturebox.h"
#include "platform/pump.h"
#include "platform/shell.h"

#include <QAbstractButton>
#include <QAction>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QToolButton>

namespace lumivex {
namespace {

// The menu items that open a window of another part (or run a procedure of one), and whether
// the picture list is checked first.
struct WindowItem {
    const char* control;
    int index;
    const char* window;
    bool listCheck;
};

constexpr WindowItem kWindowItems[] = {
    {"FileSave", -1, "Saveform", false},
    {"FilePrint", -1, "Afdrukken", false},
    {"FilePrintPoster", -1, "PosterForm", false},
    {"EditTekst", -1, "TekstForm", false},
    {"EditKwartet", -1, "KwartetForm", false},
    {"EditTekenen", -1, "Balloons", false},
    {"Scherm2", 1, "PuzzelForm", false},
    {"Scherm2", 2, "MaakWallpaper", false},
    {"Scherm2", 3, "Mosaic", false},
    {"Scherm2", 4, "CopyForm", false},
    {"Scherm2", 5, "FrameForm", false},
    {"Scherm2", 6, "Rodeogen", false},
    {"Scherm2", 7, "Lenseffect", false},
    {"Scherm2", 8, "PipForm", false},
    {"Scherm2", 10, "GlossoForm", false},
    {"Scherm2", 13, "Legitimatie", false},
    {"Scherm2", 14, "LineArt", false},
    {"AfbeeldingBijknippen", -1, "SizeForm", false},
    {"AfbeeldingHistogram", -1, "Histogram", false},
    {"AfbeeldingRenamen", -1, "RenameForm", false},
    {"AfbeeldingVerplaats", -1, "CopyMap", false},
    {"AfbeeldingZoeken", -1, "ZoekForm", false},
    {"AfbeeldingSlideshow", 1, "SlideForm", true},
    {"WebSlideshow", -1, "Webform", true},
    {"AfbeeldingNaarHtml", -1, "Img2Htm", false},
    {"Flippage", -1, "FlipForm", true},
    {"SchermAfdruk", 1, "SchermAfdruk", false},
    {"SchermAfdruk", 2, "SchermAfdruk", false},
};

// The tool tips of the toolbar; the empty slots have none.
const char* const kKnopToolTips[20] = {
    " Afbeeldingen zoeken ",
    " Open Afbeelding ",
    " Afbeelding Opslaan ",
    " Afbeelding Afdrukken ",
    " Slideshow Starten ",
    " In- Uitpakken van afbeeldingen ",
    nullptr,
    nullptr,
    " Tekst Balloons ",
    " Histogram ",
    " Afbeeldingen verkleinen ",
    " Afbeelding bijknippen ",
    " Afbeeldingen renamen ",
    " Tekst op afbeelding plaatsen ",
    " Afdrukken als Poster ",
    nullptr,
    nullptr,
    " Instellingen ",
    nullptr,
    " Hulp bij dit programma ",
};

// The window a toolbar slot opens, for the slots that open one.
const char* knopWindow(int index)
{
    switch (index) {
    case 0: return "ZoekForm";
    case 2: return "Saveform";
    case 3: return "Afdrukken";
    case 4: return "SlideForm";
    case 5: return "Zipform";
    case 8: return "Balloons";
    case 9: return "Histogram";
    case 11: return "SizeForm";
    case 12: return "RenameForm";
    case 13: return "TekstForm";
    case 14: return "PosterForm";
    default: return nullptr;
    }
}

const WindowItem* windowItem(const QString& name, int index)
{
    for (const WindowItem& w : kWindowItems)
        if (name == QLatin1String(w.control) && index == w.index)
            return &w;
    return nullptr;
}

// Starts the first program of the list found on the PATH; tells the user when there is none
// or when it does not start.
void startHelperProgram(const QStringList& candidates, const QString& what, QWidget* owner)
{
    const QString program = findProgram(candidates);
    if (program.isEmpty()) {
        dialogs().message(QStringLiteral("Er is geen %1 gevonden.\r\nInstalleer er een, bijvoorbeeld %2.")
                              .arg(what, candidates.mid(0, 2).join(QStringLiteral(" of "))),
                          MsgButtons::Ok, MsgIcon::Information, {}, owner);
        return;
    }
    if (!shell().start(program, {}))
        dialogs().message(QStringLiteral("Kan de %1 '%2' niet starten.").arg(what, program), MsgButtons::Ok,
                          MsgIcon::Warning, {}, owner);
}

} // namespace

MainMenus& Main::menus() { return *menus_; }

void Main::setupCommands()
{
    if (menus_)
        return;   // built once
    menus_ = new MainMenus(menuBar(), FileMapMaken, FileInfo, this);
    if (!FileMapMaken)
        FileMapMaken = menus_->menu(QStringLiteral("FileMapMaken"));
    if (!FileInfo)
        FileInfo = menus_->action(QStringLiteral("FileInfo"));
    connect(menus_, &MainMenus::clicked, this, &Main::Menu_Click);
    connect(menus_, &MainMenus::commandsChanged, this, &Main::updateCommandStates);

    for (int i = 0; i < 20; ++i) {
        QToolButton* k = Knop[i];
        if (!k)
            continue;
        if (const char* tip = kKnopToolTips[i]) {
            const QString text = QString::fromUtf8(tip);
            k->setToolTip(text);
            k->setAccessibleName(text.trimmed());
        } else {
            k->setAccessibleName(QStringLiteral("Knop %1").arg(i));
        }
        k->setIcon(toolbarIcon(i));
        connect(k, &QToolButton::clicked, this, [this, i] { Knop_Click(i); });
    }
    if (HoekKnop)
        connect(HoekKnop, &QAbstractButton::clicked, this, &Main::HoekKnop_Click);
    if (ExportKnop)
        controls::onClick(ExportKnop, this, [this] { Scherm_Click(1); });
    updateCommandStates();
}

void Main::updateCommandStates()
{
    if (!menus_)
        return;
    for (const WindowItem& w : kWindowItems)
        if (QAction* a = menus_->action(QString::fromLatin1(w.control), w.index))
            a->setEnabled(menus_->available(QString::fromLatin1(w.window)));
    for (int i = 0; i < 20; ++i)
        if (const char* window = knopWindow(i); window && Knop[i])
            Knop[i]->setEnabled(menus_->available(QString::fromLatin1(window)));
    if (HoekKnop)
        HoekKnop->setEnabled(menus_->available(QStringLiteral("Loep")));
}

void Main::runCommand(const QString& name, int index)
{
    if (menus_)
        menus_->run(name, index);
}

bool Main::ListCheck()
{
    if (List1 && List1->count() > 0)
        return true;
    dialogs().message(QStringLiteral("Geen afbeeldingen in de lijst!"), MsgButtons::Ok, MsgIcon::None, {}, this);
    return false;
}

void Main::Knop_Click(int index)
{
    if (index < 0 || index >= 20 || !Knop[index])
        return;
    {
        // The press animation: one pixel down and to the right for 0.2 seconds.  A click that
        // arrives while another command pumps messages is refused.
        BusyGuard guard;
        if (!guard)
            return;
        QToolButton* k = Knop[index];
        const QPoint rest((60 + 540 * index) / 15, 45 / 15);
        k->move((60 + 540 * index + 15) / 15, 60 / 15);
        QPointer<Main> self(this);
        waitSeconds(0.2f);
        if (!self)
            return;
        k->move(rest);
    }
    switch (index) {
    case 1: Scherm_Click(1); break;
    case 4: AfbeeldingSlideshow_Click(1); break;
    case 10: AfbeeldingVerklein_Click(); break;
    case 17: ToolsConfig_Click(); break;
    case 19: HelpHelp_Click(); break;
    default:
        if (const char* window = knopWindow(index))
            runCommand(QString::fromLatin1(window));
        break;   // 6, 7, 15, 16 and 18: nothing
    }
}

void Main::Menu_Click(const QString& name, int index)
{
    if (name == QLatin1String("FileExit"))
        return void(close());   // ends the program, also in the middle of a command
    if (BusyGuard::busy())
        return;   // another command is still running
    if (name == QLatin1String("AfbeeldingSlideshow"))
        return AfbeeldingSlideshow_Click(index);
    if (name == QLatin1String("Scherm2"))
        return Scherm2_Click(index);
    if (const WindowItem* w = windowItem(name, index)) {
        if (w->listCheck && !ListCheck())
            return;
        return runCommand(QString::fromLatin1(w->window), index);
    }
    if (name == QLatin1String("FileOpen"))
        Scherm_Click(1);
    else if (name == QLatin1String("Scherm"))
        Scherm_Click(index);
    else if (name == QLatin1String("FileClipboard"))
        FileClipboard_Click();
    else if (name == QLatin1String("AfbeeldingVerklein"))
        AfbeeldingVerklein_Click();
    else if (name == QLatin1String("ToolsConfig"))
        ToolsConfig_Click();
    else if (name == QLatin1String("ToolsCalculator"))
        ToolsCalculator_Click();
    else if (name == QLatin1String("ConfigKladblok"))
        ConfigKladblok_Click();
    else if (name == QLatin1String("HelpHelp"))
        HelpHelp_Click();
    else if (name == QLatin1String("HelpSpecialeTekens"))
        ShowSpecialCharacters();
    else if (name == QLatin1String("DpiScreen"))
        DpiScreen_Click();
    else if (name == QLatin1String("HelpMeerSoftware"))
        HelpMeerSoftware_Click();
    // The editing rows.
    else if (name == QLatin1String("EditConvert"))
        EditConvert_Click(index);
    else if (name == QLatin1String("EditConvert2"))
        EditConvert2_Click(index);
    else if (name == QLatin1String("EditContrastConvert"))
        EditContrastConvert_Click(index);
    else if (name == QLatin1String("EditSwap"))
        EditSwap_Click(index);
    else if (name == QLatin1String("DeleteColors"))
        DeleteColors_Click(index);
    else if (name == QLatin1String("Omklappen"))
        Omklappen_Click(index);
    else if (name == QLatin1String("TurnHoek"))
        TurnHoek_Click(index);
    else if (name == QLatin1String("PostzegelRand"))
        PostzegelRand_Click(index);
    else if (name == QLatin1String("SchermInkleuren"))
        SchermInkleuren_Click(index);
    else if (name == QLatin1String("AfbeeldingRot"))
        AfbeeldingRot_Click();
    else if (name == QLatin1String("AfbeeldingHor"))
        AfbeeldingHor_Click();
    else if (name == QLatin1String("AfbeeldingVer"))
        AfbeeldingVer_Click();
    else if (name == QLatin1String("EditUndo"))
        EditUndo_Click();
}

void Main::FileClipboard_Click()
{
    const QImage picture = NeonClipboardExchange::receive();
    if (picture.isNull()) {
        dialogs().message(QStringLiteral("Het klembord bevat geen afbeelding.\r\nDe afbeelding blijft ongewijzigd."),
                          MsgButtons::Ok, MsgIcon::Information, {}, this);
        return;
    }
    SlideBackPic->setImage(picture);
    ScrollPicture();
}

void Main::Scherm2_Click(int index)
{
    if (index == 9) {
        NeonClipboardExchange::send(this, SlideBackPic->image());
        return;
    }
    if (const WindowItem* w = windowItem(QStringLiteral("Scherm2"), index))
        runCommand(QString::fromLatin1(w->window), index);
    // 11 and 12 open their submenus; nothing happens here.
}

void Main::AfbeeldingVerklein_Click() { PluginLaunch(this, QString::fromLatin1(kResizePlugin)); }

void Main::AfbeeldingSlideshow_Click(int index)
{
    if (!ListCheck())
        return;
    if (index == 1) {
        runCommand(QStringLiteral("SlideForm"));
        return;
    }
    if (index != 2)
        return;
    BusyGuard guard;
    if (!guard)
        return;
    progress_->clear();
    const QString folder = algemeen().OutputFolder;
    const FileList files = File1;   // the list as it is now, whatever happens while we wait
    QPointer<Main> self(this);
    const SlideshowExportResult result = exportSlideshow(folder, files, *progress_);
    if (!self)
        return;
    progress_->flush();
    dialogs().message(slideshowExportMessage(result, folder), MsgButtons::Ok,
                      result.ok ? MsgIcon::None : MsgIcon::Warning, {}, this);
}

void Main::WebSlideshow_Click() { Menu_Click(QStringLiteral("WebSlideshow"), -1); }

void Main::Flippage_Click() { Menu_Click(QStringLiteral("Flippage"), -1); }

void Main::ToolsConfig_Click()
{
    Config dialog(this);
    dialog.exec();
}

void Main::ToolsCalculator_Click()
{
    startHelperProgram(commandSettings().calculators, QStringLiteral("rekenmachine"), this);
}

void Main::ConfigKladblok_Click()
{
    startHelperProgram(commandSettings().textEditors, QStringLiteral("teksteditor"), this);
}

void Main::HelpHelp_Click() { PluginLaunch(this, QString::fromLatin1(kHelpDocument)); }

void Main::HelpMeerSoftware_Click() { openWithShell(this, commandSettings().moreSoftwareAddress); }

void Main::HoekKnop_Click() { runCommand(QStringLiteral("Loep")); }

} // namespace lumivex
