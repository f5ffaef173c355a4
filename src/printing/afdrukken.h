#pragma once
// The print window: the layout chooser with its miniature page, paper size, margins, the
// calendar's year and month, and the output (the printer, or a PDF file for layouts 1 to 5).
#include "controls/dialogbase.h"
#include "printing/printlayouts.h"

#include <QImage>
#include <QString>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;

namespace lumivex {

class MainServices;
class PictureBox;
class PrintTarget;

namespace controls {
class VistaButton;
}

class Afdrukken : public DialogBase {
    Q_OBJECT
public:
    // picture: the working picture; pictureName: its name, the PDF name the window proposes;
    // files: the browsed folder's pictures (File1); listCount: the entries of List1.  The
    // settings (background, margins) come from algemeen().
    Afdrukken(const QImage& picture, const QString& pictureName, const LayoutFiles& files, int listCount,
              QWidget* parent = nullptr);
    ~Afdrukken() override;

    // The PDF export of layouts 1 to 5 installs itself here; without it "Pdf bestand" does nothing.
    // It returns the name the working picture takes from the export, or "" when it gives none.
    using PdfExport = std::function<QString(Afdrukken&)>;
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
    // The name the last PDF export gave the working picture; "" when none did.
    const QString& pdfName() const { return pdfName_; }
    // The printer object the runs use (tests and the poster's choice go through Printers).
    void setPrintTarget(PrintTarget* target) { target_ = target; }

private:
    void Form_Load(const QString& pictureName);
    void setRunning(bool on);

    QImage picture_;   // one shallow copy: every box of a run draws this same picture
    LayoutFiles files_;
    int listCount_ = 0;
    PrintTarget* target_ = nullptr;
    QString pdfName_;
};

// Registers the print window with the main window's menus ("Afdrukken": menu, Ctrl+P,
// toolbar 3).
void registerPrintingWindows(MainServices& m);

} // namespace lumivex
