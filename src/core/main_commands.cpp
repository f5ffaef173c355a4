// The main window's menus, toolbar and the commands that open other windows.
#include "core/mainwindow.h"

#include "controls/vistabutton.h"

#include "core/algemeen.h"
#include "core/config.h"
#include "core/mainmenus.h"
#include "core/menutable.h"
#include "core/plugins.h"
#include "core/progressdisplay.h"
#include "core/toolbaricons.h"
#include "core/utilities.h"
#include "platform/busy.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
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

    const auto slotTable = toolbarSlots();
    for (int i = 0; i < kToolbarSlots; ++i) {
        QToolButton* k = Knop[i];
        if (!k)
            continue;
        if (const char* tip = slotTable[i].toolTip) {
            const QString text = QString::fromUtf8(tip);
            k->setToolTip(text);
            k->setAccessibleName(text.trimmed());
        } else {
            // An empty slot shows nothing and does nothing: no Tab stop, nothing to read out.
            k->setFocusPolicy(Qt::NoFocus);
            k->hide();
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
    forEachMenuRow([this](const MenuRow& r) {
        if (r.window != WindowId::None)
            if (QAction* a = menus_->action(QString::fromLatin1(r.name), r.index))
                a->setEnabled(menus_->available(r.window));
    });
    const auto slotTable = toolbarSlots();
    for (int i = 0; i < kToolbarSlots; ++i)
        if (slotTable[i].window != WindowId::None && Knop[i])
            Knop[i]->setEnabled(menus_->available(slotTable[i].window));
    if (HoekKnop)
        HoekKnop->setEnabled(menus_->available(WindowId::Loep));
}

void Main::runCommand(WindowId id, int index)
{
    if (menus_)
        menus_->run(id, index);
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
    const ToolbarSlot& slot = toolbarSlots()[index];
    if (slot.handler)
        slot.handler(*this, index);
    else if (slot.window != WindowId::None)
        runCommand(slot.window);
    // An empty slot does nothing.
}

void Main::Menu_Click(const QString& name, int index)
{
    const MenuRow* row = findMenuRow(name, index);
    if (!row)
        return;
    if (BusyGuard::busy() && !(row->flags & MenuRunsWhileBusy))
        return;   // another command is still running
    runMenuRow(*row, index);
}

void Main::runMenuRow(const MenuRow& row, int index)
{
    if (!row.submenu.empty())
        return;   // it opens its submenu
    if (row.handler)
        return row.handler(*this, index);
    if (row.window == WindowId::None)
        return;
    if ((row.flags & MenuListCheck) && !ListCheck())
        return;
    runCommand(row.window, index);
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
    ResetUndo();
    ScrollPicture();
}

void Main::Scherm2_Click(int index)
{
    if (index == 9) {
        NeonClipboardExchange::send(this, SlideBackPic->image());
        return;
    }
    // The windows of the menu; 11 and 12 open their submenus.
    if (const MenuRow* row = findMenuRow(u"Scherm2", index); row && row->window != WindowId::None)
        runMenuRow(*row, index);
}

void Main::AfbeeldingVerklein_Click() { PluginLaunch(this, QString::fromLatin1(kResizePlugin)); }

void Main::AfbeeldingSlideshow_Click(int index)
{
    if (!ListCheck())
        return;
    if (index == 1) {
        runCommand(WindowId::SlideForm);
        return;
    }
    if (index != 2)
        return;
    BusyGuard guard;
    if (!guard)
        return;
    progress_->clear();
    const QString folder = algemeen().OutputFolder;
    makeDefaultOutputFolder(folder);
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

void Main::HelpMeerSoftware_Click()
{
    openWithShell(this, commandSettings().moreSoftwareAddress);
}

void Main::HoekKnop_Click() { runCommand(WindowId::Loep); }

} // namespace lumivex
