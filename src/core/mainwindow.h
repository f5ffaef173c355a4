#pragma once
// The main window: folder browser, working picture, viewport, panels, menus and toolbar.
//
// Its controls are its own: the other windows reach the working picture, the progress display,
// the menus and the picture list through MainServices (core/mainservices.h).  The handlers are
// spread over several source files by subject:
//   mainwindow.cpp      layout, start-up, shutdown, panels, timers, viewport, progress
//   main_browser.cpp    folder browser and picture loading
//   main_commands.cpp   menus, toolbar and the commands that open other windows
//   main_edit.cpp       the editing frame of the Filters and Effecten menus
#include "core/mainservices.h"
#include "core/windowids.h"
#include "platform/filelist.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QListWidget;
class QMenu;
class QScrollBar;
class QTimer;
class QAction;
class QToolButton;

namespace lumivex {

namespace test {
struct MainProbe;
}

class FolderList;
class PictureBox;
class ProgressDisplay;
class ScrolledView;
class MainMenus;
struct EditOperation;
struct MenuRow;

class WorkingPicture;

class Main : public QMainWindow, public MainServices {
    Q_OBJECT
    friend struct test::MainProbe;   // the tests reach the controls by their names

public:
    explicit Main(QWidget* parent = nullptr);
    ~Main() override;

    // ---- working picture, viewport, progress -----------------------------------------
    // Resets the viewport, its scroll bars and the preview from the working picture, and makes
    // CurrentPictureWidth, CurrentPictureHeight and the size line Label3 follow its size (after a
    // quarter turn, a crop, an undo, a capture ...).
    void ScrollPicture();
    // The undo copy becomes the working picture as it is now.  Every command that brings in a
    // new picture (the picture list, the search window, a capture, a paste, a tool window's
    // export that keeps no undo copy of its own) calls it, so undo never brings back the
    // picture of another file.
    void ResetUndo();
    // ---- what the other windows reach (MainServices) ----------------------------------
    WorkingPicture& picture() override { return *picture_; }
    // The progress display of Bar and BarLabel.
    ProgressDisplay& progress() override { return *progress_; }
    MainMenus& menus() override;
    QWidget* window() override { return this; }
    const FileList& pictureFiles() const override { return File1; }
    int pictureListCount() const override;
    bool showsExtensions() const override;
    bool openPicture(const QString& path, const QString& displayName, QString* error = nullptr) override
    {
        return OpenPicture(path, displayName, error);
    }
    void setInfoLine(InfoLine line, const QString& text) override;

    void ShowProgress(double value, int max);
    // Gives the window and its panels the background colour of the settings.
    void ApplyBackgroundColour();
    // Switches the panels: 1 editor, 2 collage, 3 picture frames.
    void Scherm_Click(int index);

private:
    // ---- controls (objectName = the name used here) -----------------------------------
    // Only the main window's own code reaches them; the other windows reach the working
    // picture, the progress display and the picture list through MainServices.
    QWidget* client = nullptr;          // the window's client area
    QFrame* MenuPic = nullptr;          // toolbar strip
    std::array<QToolButton*, 20> Knop{};
    QLabel* KlokLabel = nullptr;
    QFrame* Frame0 = nullptr;           // start screen
    PictureBox* StartImage = nullptr;
    QFrame* Frame1 = nullptr;           // folder browser
    QComboBox* Drive1 = nullptr;
    FolderList* Dir1 = nullptr;
    QListWidget* List1 = nullptr;
    FileList File1;
    QLabel* Label32 = nullptr;
    QFrame* Frame4 = nullptr;           // preview
    PictureBox* Image1 = nullptr;
    QFrame* Frame2 = nullptr;           // collage controls
    QComboBox* Drive2 = nullptr;
    FolderList* Dir2 = nullptr;
    QListWidget* List2 = nullptr;
    FileList File2;
    QLabel* Label1 = nullptr;
    std::array<QAbstractButton*, 3> GrootteKnop{};
    QLabel* Label31 = nullptr;
    QCheckBox* BorderCheck = nullptr;
    QAbstractButton* ExportKnop = nullptr;
    QFrame* TumbFrame = nullptr;        // collage preview
    QLabel* TumbLabel = nullptr;
    PictureBox* TumbPic = nullptr;
    PictureBox* Tumb = nullptr;         // hidden
    QFrame* LijstFrame = nullptr;       // picture frames
    QListWidget* List3 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label14 = nullptr;
    PictureBox* LijstPic = nullptr;
    QCheckBox* PPcheck = nullptr;
    QComboBox* PPCombo = nullptr;
    QLabel* Label15 = nullptr;
    QAbstractButton* OkKnop = nullptr;
    QLabel* Label13 = nullptr;
    QFrame* PicFrame = nullptr;         // viewport
    QLabel* Label6 = nullptr;
    QScrollBar* VScroll = nullptr;
    QLabel* Label7 = nullptr;
    QScrollBar* HScroll = nullptr;
    QLabel* Label9 = nullptr;
    QAbstractButton* HoekKnop = nullptr;
    QLabel* Label8 = nullptr;
    PictureBox* SlidePic = nullptr;     // the viewport
    PictureBox* SlideBackPic = nullptr; // the working picture, hidden
    QFrame* Frame3 = nullptr;           // info lines
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* RGBlabel = nullptr;
    QFrame* Frame6 = nullptr;           // status line
    PictureBox* Bar = nullptr;
    QLabel* BarLabel = nullptr;
    QFrame* Shape1 = nullptr;
    QCheckBox* Check1 = nullptr;
    // Hidden scratch pictures.
    PictureBox* UndoPic = nullptr;
    PictureBox* BackStartPic = nullptr;
    PictureBox* Orgineel = nullptr;
    PictureBox* BackTumb = nullptr;

    QTimer* StartTimer = nullptr;       // start-screen strip, 10 ms
    QTimer* Timer1 = nullptr;           // clock, 1000 ms

public:

    // ---- folder browser and picture loading (main_browser.cpp) -------------------------
    void Drive1_Change();
    void Dir1_Change();
    void Dir1_MouseDown(const QPoint& globalPos);
    void FileMap_Click(int index);
    void Check1_Click();
    void List1_Click();
    // Makes a picture file the working picture, as a click in the picture list does: the
    // current picture, the info lines, the viewport.  A file that cannot be loaded changes
    // nothing and gives the loader's message in *error.
    bool OpenPicture(const QString& path, const QString& displayName, QString* error = nullptr);
    void List1_MouseMove(int y);
    void FileInfo_Click();
    void DpiScreen_Click();
    void Drive2_Change();
private:
    QMenu* FileMapMaken = nullptr;      // popup of the folder list
    QAction* FileInfo = nullptr;        // Afbeelding > "Gegevens"
    // Browser members and helpers (main_browser.cpp).  setupBrowser() makes FileMapMaken with
    // its items FileMap[1] "Map Aanmaken" and FileMap[2] "Map Verwijderen" (hidden), and the
    // action FileInfo (disabled until the first picture is loaded); the menus only add it.
    std::array<QAction*, 3> FileMap{};  // index 1 and 2 are used
    void fillPictureList();
    void ShowListTip(QListWidget* list, int y, const QString& emptyText);
    bool listChangedByMouse_ = false;   // the last List1 change came from a mouse press
    bool settingsKept_ = false;         // the settings file could not be read: it is left alone
public:

    // ---- the editing frame of the Filters and Effecten menus (main_edit.cpp) ------------
    void EditConvert_Click(int index);
    void EditConvert2_Click(int index);
    void EditContrastConvert_Click(int index);
    void EditSwap_Click(int index);
    void DeleteColors_Click(int index);
    void Omklappen_Click(int index);
    void TurnHoek_Click(int index);
    void PostzegelRand_Click(int index);
    void SchermInkleuren_Click(int index);
    void AfbeeldingRot_Click();
    void AfbeeldingHor_Click();
    void AfbeeldingVer_Click();
    void EditUndo_Click();

    // The full frame around one operation: undo copy, 0.2 s wait, bar cleared, busy pointer,
    // the colour dialog where the operation asks one (1 a colour: Contour, Engrave, the lists
    // start at 160, no slider; 2 a colour with the slider: Transparant, the lists start at
    // 255), the operation on the working picture, repaint, ScrollPicture, "100%", normal pointer.
    void runFullFrame(const EditOperation& operation);
    // The spare picture (BackTumb) that Quatro works in.
    QImage& spareImage();
    // The short frame of the submenus: undo copy, bar cleared, the operation, repaint,
    // ScrollPicture, "100%".
    void runShortFrame(const EditOperation& operation);

private:
    // The operation's steps on the working picture, the bar cleared between them.
    void runSteps(const EditOperation& operation);
    // The row of an editing menu by index; an index of no row runs the frame (full or short)
    // without an operation.
    void runEditRow(const QString& name, int index, bool fullFrame);

public:

    // ---- the timers and the colour read-out (mainwindow.cpp) ---------------------------
    void StartTimer_Timer();
    void Timer1_Timer();
    void SlidePic_MouseMove(int x, int y);

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The keys that scroll the picture on the viewport and its bars; false for other keys.
    bool scrollByKey(QObject* watched, const QKeyEvent* key);
    void Form_Load();
    void Form_Unload();
    void layoutControls();
    void setupBrowser();   // main_browser.cpp: connects the browser's signals

    std::unique_ptr<ProgressDisplay> progress_;
    WorkingPicture* picture_ = nullptr;
    ScrolledView* viewport_ = nullptr;

    // ---- collage and picture-frame panels, screen capture (main_panels.cpp) ------------
public:
    void GrootteKnop_Click(int index);
    void Dir2_Change();
    void PPcheck_Click();
    void List3_Click();
    void OkKnop_Click();
    void SchermAfdruk_Click(int index);
    int PassePartoutWidth = 0;   // the passe-partout width last applied, in pixels

private:
    // Connects the panels' controls and registers the commands built into the main window
    // (save dialog, screen capture, wallpaper) with the menus.
    void setupPanels();
    // Points the collage's folder list, still empty, at the folder the browser shows.
    void showCollageStartFolder();
    // Why the frame file now chosen in List3 could not be read; "" when LijstPic shows it.
    QString framePreviewError_;

    // ---- menus, toolbar and commands (main_commands.cpp) --------------------------------
public:
    // Builds the menu bar (taking in the folder browser's FileMapMaken and FileInfo), gives the
    // toolbar slots their pictures, tool tips and commands and connects HoekKnop and
    // ExportKnop.  Called once from the constructor, after the layout and setupBrowser().
    void setupCommands();
    // The menu tree: items by control name and index, and the register of the windows of the
    // other parts (menus().registerWindow(WindowId::Afdrukken, ...)); declared above.

    // Toolbar slot 0..19: the press animation, then the slot's command.
    void Knop_Click(int index);
    // The check before the slideshow and web commands: false, after the message
    // "Geen afbeeldingen in de lijst!", when the picture list is empty.
    bool ListCheck();
    // Every click of a menu item arrives here and runs what its row of the command table says.
    void Menu_Click(const QString& name, int index);
    void FileClipboard_Click();
    void Scherm2_Click(int index);
    void AfbeeldingVerklein_Click();
    void AfbeeldingSlideshow_Click(int index);
    void WebSlideshow_Click();
    void Flippage_Click();
    void ToolsConfig_Click();
    void ToolsCalculator_Click();
    void ConfigKladblok_Click();
    void HelpHelp_Click();
    void HelpMeerSoftware_Click();
    void HoekKnop_Click();

private:
    // Runs a registered window or procedure; does nothing when it is not there (yet).
    void runCommand(WindowId id, int index = -1);
    // Runs a row of the command table: its handler, or its window (after the list check where
    // the row asks it); a row that opens a submenu does nothing.
    void runMenuRow(const MenuRow& row, int index);
    // Enables the items and slots whose windows are registered.
    void updateCommandStates();
    MainMenus* menus_ = nullptr;
};

// The one main window of the program (nullptr before it exists).
Main* mainWindow();

} // namespace lumivex
