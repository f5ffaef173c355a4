#pragma once
// The print window: the layout chooser with its miniature page, paper size, margins, the
// calendar's year and month, and the output (the printer, or a PDF file for layouts 1 to 5).
#include "printing/printlayouts.h"

#include <QDialog>
#include <QImage>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;

namespace lumivex {

class Main;
class PictureBox;
class PrintTarget;

namespace controls {
class VistaButton;
}

class Afdrukken : public QDialog {
    Q_OBJECT
public:
    // picture: the working picture; files: the browsed folder's pictures (File1); listCount:
    // the entries of List1.  The settings (background, margins, the PDF name) come from
    // algemeen().
    Afdrukken(const QImage& picture, const LayoutFiles& files, int listCount, QWidget* parent = nullptr);
    ~Afdrukken() override;

    // The PDF export of layouts 1 to 5 installs itself here; without it "Pdf bestand" does nothing.
    using PdfExport = std::function<void(Afdrukken&)>;
    static void setPdfExport(PdfExport exporter);

    // ---- controls (objectName = the name used here; arrays as Name_Index) --------------
    QLabel* Label1 = nullptr;
    PictureBox* A4 = nullptr;
    QLabel* Label2 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QLabel* TellerLabel = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label9 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* Combo2 = nullptr;
    QLabel* Label6 = nullptr;
    QComboBox* Combo3 = nullptr;
    QLabel* Label7 = nullptr;
    QComboBox* Combo4 = nullptr;
    QLabel* Label8 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Formaat[2] = {nullptr, nullptr};
    QGroupBox* Frame2 = nullptr;
    QRadioButton* Option1[3] = {nullptr, nullptr, nullptr};   // 1 and 2 are used
    controls::VistaButton* CancelKnop = nullptr;
    controls::VistaButton* PrintKnop = nullptr;
    PictureBox* Picture1 = nullptr;   // hidden work picture of the turned previews
    PictureBox* Tumbnail = nullptr;   // hidden: the contact sheet's last picture

    // ---- handlers ----------------------------------------------------------------------
    void Option1_Click(int index);
    void VScroll1_Change();
    void PrintKnop_Click();
    void CancelKnop_Click();
    // PrintLayout on the given printer object (the program's printer by default).
    void PrintLayout();

    // What the print run reads of the controls.
    LayoutRequest request() const;
    const QImage& picture() const { return picture_; }
    bool running() const { return running_; }
    // The printer object the runs use (tests and the poster's choice go through Printers).
    void setPrintTarget(PrintTarget* target) { target_ = target; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void Form_Load();
    void setRunning(bool on);

    QImage picture_;   // one shallow copy: every box of a run draws this same picture
    LayoutFiles files_;
    int listCount_ = 0;
    PrintTarget* target_ = nullptr;
    bool running_ = false;
    bool cancelRequested_ = false;
};

// Registers the print window with the main window's menus ("Afdrukken": menu, Ctrl+P,
// toolbar 3).
void registerPrintingWindows(Main& m);

} // namespace lumivex
