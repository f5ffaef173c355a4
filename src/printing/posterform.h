#pragma once
// The poster window: the working picture over 6 x 3 (landscape) or 4 x 4 (portrait) sheets,
// printed one sheet a job through the print-picture control, or saved as Poster-00.bmp onward.
#include "controls/dialogbase.h"

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace lumivex {

class AAPrintPicture;
class MainServices;
class PictureBox;

namespace controls {
class VistaButton;
}

inline constexpr int kPosterPieceSlots = 18;

// The pieces of a shape: 18 for the landscape poster, 16 for the portrait one.
int posterPieceCount(bool landscape);

// "6 x 3 Vakken (A4) = 1260 x 891 mm": the sheets counted upright, w x h a sheet in millimetres.
QString posterSizeText(bool landscape, const QString& paperName, int w, int h);

// The cutting grid on the thumbnail (240 x 180 landscape, 180 x 240 portrait), one-pixel lines
// in the colour value.
void drawPosterGrid(QImage& thumbnail, bool landscape, int color);

// The working picture stretched over the poster (2400 x 1800 or 1800 x 2400 pixels, the aspect
// ratio not kept), then cut row by row from the top left into pieces of 400 x 600 or 450 x 600.
// Slots beyond the shape's count are left as they are.
void cutPosterPieces(const QImage& picture, bool landscape, QImage& poster,
                     std::array<QImage, kPosterPieceSlots>& pieces);

// The file of a piece: Poster-00.bmp, Poster-01.bmp, ...
QString posterPieceFileName(int piece);

class PosterForm : public DialogBase {
    Q_OBJECT
public:
    // picture: the working picture, read and never changed.
    explicit PosterForm(const QImage& picture, QWidget* parent = nullptr);
    ~PosterForm() override;

    // ---- controls (objectName = the name used here; arrays as Name_Index) --------------
    QLabel* Label1 = nullptr;
    PictureBox* TumbPic = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* cmbPaperSize = nullptr;
    QLabel* txtWidth = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* txtHeight = nullptr;
    QLabel* Label5 = nullptr;
    QRadioButton* Option1[2] = {nullptr, nullptr};
    QComboBox* cmbPrinter = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* Image1 = nullptr;
    controls::VistaButton* CancelKnop = nullptr;
    controls::VistaButton* PrintKnop = nullptr;
    AAPrintPicture* AAPrintPicture1 = nullptr;
    // The hidden pictures: the whole poster and its pieces.
    QImage Orgineel;
    std::array<QImage, kPosterPieceSlots> Picture1;

    // ---- handlers ----------------------------------------------------------------------
    void Check1_Click();
    void Option1_Click(int index);
    void cmbPaperSize_Click();
    void cmbPrinter_Click();
    void PrintKnop_Click();
    void CancelKnop_Click();

private:
    void Form_Load();
    void DrawPosterGrid(bool landscape, int red, int green, std::uint8_t blue);
    void CutPosterPieces();
    // False, after a message naming the piece, when one cannot be written.
    bool SavePosterPieces();
    void drawThumbnail();
    void showSizeText();
    bool landscape() const;

    QImage picture_;
};

// Registers the poster window ("PosterForm": menu, toolbar 14).
void registerPosterWindow(MainServices& m);

} // namespace lumivex
