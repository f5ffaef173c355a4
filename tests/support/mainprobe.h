#pragma once
// The main window's controls for the tests: Main keeps them private, and a test reaches them
// through ui(m).SlideBackPic, ui(m).List1, ... by the names the window gives them.
#include "core/mainwindow.h"

#include <array>
#include <memory>

class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QScrollBar;
class QTimer;
class QToolButton;

namespace lumivex {
class FolderList;
class PictureBox;
}

namespace lumivex::test {

struct MainProbe {
    explicit MainProbe(Main& m)
        : client(m.client),
          MenuPic(m.MenuPic),
          Knop(m.Knop),
          KlokLabel(m.KlokLabel),
          Frame0(m.Frame0),
          StartImage(m.StartImage),
          Frame1(m.Frame1),
          Drive1(m.Drive1),
          Dir1(m.Dir1),
          List1(m.List1),
          File1(m.File1),
          Label32(m.Label32),
          Frame4(m.Frame4),
          Image1(m.Image1),
          Frame2(m.Frame2),
          Drive2(m.Drive2),
          Dir2(m.Dir2),
          List2(m.List2),
          File2(m.File2),
          Label1(m.Label1),
          GrootteKnop(m.GrootteKnop),
          Label31(m.Label31),
          BorderCheck(m.BorderCheck),
          ExportKnop(m.ExportKnop),
          TumbFrame(m.TumbFrame),
          TumbLabel(m.TumbLabel),
          TumbPic(m.TumbPic),
          Tumb(m.Tumb),
          LijstFrame(m.LijstFrame),
          List3(m.List3),
          Label17(m.Label17),
          Label14(m.Label14),
          LijstPic(m.LijstPic),
          PPcheck(m.PPcheck),
          PPCombo(m.PPCombo),
          Label15(m.Label15),
          OkKnop(m.OkKnop),
          Label13(m.Label13),
          PicFrame(m.PicFrame),
          Label6(m.Label6),
          VScroll(m.VScroll),
          Label7(m.Label7),
          HScroll(m.HScroll),
          Label9(m.Label9),
          HoekKnop(m.HoekKnop),
          Label8(m.Label8),
          SlidePic(m.SlidePic),
          SlideBackPic(m.SlideBackPic),
          Frame3(m.Frame3),
          Label3(m.Label3),
          Label4(m.Label4),
          Label5(m.Label5),
          RGBlabel(m.RGBlabel),
          Frame6(m.Frame6),
          Bar(m.Bar),
          BarLabel(m.BarLabel),
          Shape1(m.Shape1),
          Check1(m.Check1),
          UndoPic(m.UndoPic),
          BackStartPic(m.BackStartPic),
          Orgineel(m.Orgineel),
          BackTumb(m.BackTumb),
          StartTimer(m.StartTimer),
          Timer1(m.Timer1),
          FileMapMaken(m.FileMapMaken),
          FileInfo(m.FileInfo),
          FileMap(m.FileMap)
    {
    }
    QWidget*& client;
    QFrame*& MenuPic;
    std::array<QToolButton*, 20>& Knop;
    QLabel*& KlokLabel;
    QFrame*& Frame0;
    PictureBox*& StartImage;
    QFrame*& Frame1;
    QComboBox*& Drive1;
    FolderList*& Dir1;
    QListWidget*& List1;
    FileList& File1;
    QLabel*& Label32;
    QFrame*& Frame4;
    PictureBox*& Image1;
    QFrame*& Frame2;
    QComboBox*& Drive2;
    FolderList*& Dir2;
    QListWidget*& List2;
    FileList& File2;
    QLabel*& Label1;
    std::array<QAbstractButton*, 3>& GrootteKnop;
    QLabel*& Label31;
    QCheckBox*& BorderCheck;
    QAbstractButton*& ExportKnop;
    QFrame*& TumbFrame;
    QLabel*& TumbLabel;
    PictureBox*& TumbPic;
    PictureBox*& Tumb;
    QFrame*& LijstFrame;
    QListWidget*& List3;
    QLabel*& Label17;
    QLabel*& Label14;
    PictureBox*& LijstPic;
    QCheckBox*& PPcheck;
    QComboBox*& PPCombo;
    QLabel*& Label15;
    QAbstractButton*& OkKnop;
    QLabel*& Label13;
    QFrame*& PicFrame;
    QLabel*& Label6;
    QScrollBar*& VScroll;
    QLabel*& Label7;
    QScrollBar*& HScroll;
    QLabel*& Label9;
    QAbstractButton*& HoekKnop;
    QLabel*& Label8;
    PictureBox*& SlidePic;
    PictureBox*& SlideBackPic;
    QFrame*& Frame3;
    QLabel*& Label3;
    QLabel*& Label4;
    QLabel*& Label5;
    QLabel*& RGBlabel;
    QFrame*& Frame6;
    PictureBox*& Bar;
    QLabel*& BarLabel;
    QFrame*& Shape1;
    QCheckBox*& Check1;
    PictureBox*& UndoPic;
    PictureBox*& BackStartPic;
    PictureBox*& Orgineel;
    PictureBox*& BackTumb;
    QTimer*& StartTimer;
    QTimer*& Timer1;
    QMenu*& FileMapMaken;
    QAction*& FileInfo;
    std::array<QAction*, 3>& FileMap;
};

inline MainProbe ui(Main& m) { return MainProbe(m); }
inline MainProbe ui(Main* m) { return MainProbe(*m); }
inline MainProbe ui(const std::unique_ptr<Main>& m) { return MainProbe(*m); }

} // namespace lumivex::test
