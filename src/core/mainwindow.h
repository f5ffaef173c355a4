#pragma once
// The main window: folder browser, working picture, viewport, panels, menus and toolbar.
//
// Its controls are public, as the tool windows read and write them (the working picture
// SlideBackPic, the undo copy UndoPic, the info lines, the picture list).  The handlers are
// spread over several source files by subject:
//   mainwindow.cpp      layout, start-up, shutdown, panels, timers, viewport, progress
//   main_browser.cpp    folder browser and picture loading
//   main_commands.cpp   menus, toolbar and the commands that open other windows
//   main_edit.cpp       the editing frame of the Filters and Effecten menus
#include "platform/filelist.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QScrollBar;
class QTimer;
class QAction;
class QToolButton;

namespace lumivex {

class FolderList;
class PictureBox;
class ProgressDisplay;
class Viewport;
class MainMenus;

class Main : public QMainWindow {
    Q_OBJECT
public:
    explicit Main(QWidget* parent = nullptr);
    ~Main() override;

    // ---- working picture, viewport, progress -----------------------------------------
    // Resets the viewport, its scroll bars and the preview from the working picture.
    void ScrollPicture();
    // The progress display of Bar and BarLabel.
    ProgressDisplay& progress() { return *progress_; }
    void ShowProgress(double value, int max);
    // Gives the window and its panels the background colour of the settings.
    void ApplyBackgroundColour();
    // Switches the panels: 1 editor, 2 collage, 3 picture frames.
    void Scherm_Click(int index);

    // ---- controls (objectName = the name used here) -----------------------------------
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
    FileList File3;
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

    // ---- folder browser and picture loading (main_browser.cpp) -------------------------
    void Drive1_Change();
    void Dir1_Change();
    void Dir1_MouseDown(const QPoint& globalPos);
    void FileMap_Click(int index);
    void Check1_Click();
    void List1_Click();
    void List1_MouseMove(int y);
    void FileInfo_Click();
    void DpiScreen_Click();
    void Drive2_Change();
    QMenu* FileMapMaken = nullptr;      // popup of the folder list
    QAction* FileInfo = nullptr;        // Afbeelding > "Gegevens"

    // ---- the timers and the colour read-out (mainwindow.cpp) ---------------------------
    void StartTimer_Timer();
    void Timer1_Timer();
    void SlidePic_MouseMove(int x, int y);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Form_Unload();
    void layoutControls();
    void setupBrowser();   // main_browser.cpp: connects the browser's signals

    std::unique_ptr<ProgressDisplay> progress_;
    Viewport* viewport_ = nullptr;
};

// The one main window of the program (nullptr before it exists).
Main* mainWindow();

} // namespace lumivex
