#include "printing/posterform.h"

#include "controls/form.h"
#include "controls/vistabutton.h"
#include "core/algemeen.h"
#include "core/mainmenus.h"
#include "core/mainservices.h"
#include "core/windowids.h"
#include "core/workingpicture.h"
#include "picture/picturedraw.h"
#include "picture/pictureio.h"
#include "core/utilities.h"
#include "platform/busy.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/picturebox.h"
#include "platform/printer.h"
#include "platform/vb.h"
#include "printing/aaprintpicture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>

#include <optional>

namespace lumivex {

namespace {

const QColor kDarkGrey(0x40, 0x40, 0x40);
const QColor kComboBack(230, 230, 250);
const QColor kComboText(30, 30, 50);

struct PosterShape {
    QSize poster;
    QSize piece;
    int wrapAfter;   // the running position starts a new row when it passes this
};

PosterShape shapeOf(bool landscape)
{
    return landscape ? PosterShape{{2400, 1800}, {400, 600}, 2100} : PosterShape{{1800, 2400}, {450, 600}, 1500};
}

QFont arial(double points)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    return f;
}

// The decorative picture of the window: a sheet cut into a poster grid.
QImage posterIcon()
{
    QImage img(48, 48, QImage::Format_RGB32);
    img.fill(qRgb(255, 255, 255));
    QPainter p(&img);
    QLinearGradient g(0, 0, 48, 48);
    g.setColorAt(0, QColor(90, 140, 220));
    g.setColorAt(1, QColor(240, 170, 60));
    p.fillRect(4, 10, 40, 28, g);
    p.setPen(QColor(255, 255, 255));
    for (int x = 4 + 40 / 6; x < 44; x += 40 / 6)
        p.drawLine(x, 10, x, 37);
    p.drawLine(4, 19, 43, 19);
    p.drawLine(4, 28, 43, 28);
    p.setPen(QColor(60, 60, 60));
    p.drawRect(3, 9, 41, 29);
    return img;
}

} // namespace

int posterPieceCount(bool landscape)
{
    return landscape ? 18 : 16;
}

QString posterSizeText(bool landscape, const QString& paperName, int w, int h)
{
    if (landscape)
        return QStringLiteral("6 x 3 Vakken (%1) = %2 x %3 mm").arg(paperName).arg(6 * w).arg(3 * h);
    return QStringLiteral("4 x 4 Vakken (%1) = %2 x %3 mm").arg(paperName).arg(4 * w).arg(4 * h);
}

void drawPosterGrid(QImage& thumbnail, bool landscape, int color)
{
    const QRgb c = vbColorToRgb(color);
    const int w = thumbnail.width();
    const int h = thumbnail.height();
    auto vertical = [&](int x, int y2) {
        if (x < 0 || x >= w)
            return;
        for (int y = 0; y < y2 && y < h; ++y)
            thumbnail.setPixel(x, y, c);
    };
    auto horizontal = [&](int y, int x2) {
        if (y < 0 || y >= h)
            return;
        QRgb* row = reinterpret_cast<QRgb*>(thumbnail.scanLine(y));
        for (int x = 0; x < x2 && x < w; ++x)
            row[x] = c;
    };
    if (landscape) {
        for (int x = 40; x <= 200; x += 40)
            vertical(x, 180);
        horizontal(60, 240);
        horizontal(120, 240);
    } else {
        for (int x = 45; x <= 135; x += 45)
            vertical(x, 240);
        for (int y = 60; y <= 180; y += 60)
            horizontal(y, 180);
    }
}

void cutPosterPieces(const QImage& picture, bool landscape, QImage& poster,
                     std::array<QImage, kPosterPieceSlots>& pieces)
{
    const PosterShape s = shapeOf(landscape);
    poster = QImage(s.poster, QImage::Format_RGB32);
    poster.fill(Qt::white);
    if (!picture.isNull())
        stretchDrawNearest(poster, poster.rect(),
                           picture.format() == QImage::Format_RGB32 ? picture
                                                                    : picture.convertToFormat(QImage::Format_RGB32));
    int x = 0, y = 0;
    for (int i = 0; i < posterPieceCount(landscape); ++i) {
        pieces[static_cast<size_t>(i)] = poster.copy(QRect(QPoint(x, y), s.piece));
        x += s.piece.width();
        if (x > s.wrapAfter) {
            y += s.piece.height();
            x = 0;
        }
    }
}

QString posterPieceFileName(int piece)
{
    return QStringLiteral("Poster-%1.bmp").arg(piece, 2, 10, QLatin1Char('0'));
}

// ---- the window ---------------------------------------------------------------------------------

PosterForm::PosterForm(const QImage& picture, QWidget* parent)
    : DialogBase(parent, QStringLiteral("PosterForm")), picture_(picture)
{
    if (picture_.format() != QImage::Format_RGB32)
        picture_ = picture_.convertToFormat(QImage::Format_RGB32);
    Form_Load();
}

PosterForm::~PosterForm() = default;

void PosterForm::Form_Load()
{
    // 1
    SetTopmost(this, false);
    // 2
    const QColor back = settingsBackground();
    // The outer size 7200 x 4800 twips holds a client area of 7110 x 4290 twips (474 x 286 pixels).
    setupWindow(QStringLiteral(" Afbeelding afdrukken als Poster"), 7200 - 90, 4800 - 510, back);
    setFont(arial(8.25));

    // clang-format off
    const LayoutRow rows[] = {
        {"Label1",       ControlKind::Block,       nullptr,  180,  210, 3735, 2835, QColor(155, 155, 155), "Rand van het voorbeeld", Label1},
        {"TumbPic",      ControlKind::Picture,     nullptr,  240,  270, 3600, 2700, QColor(), "Voorbeeld van de poster", TumbPic},
        {"Label3",       ControlKind::Label,       nullptr,  210, 3090,   -1,   -1, QColor(), nullptr, Label3},
        {"Label2",       ControlKind::Label,       nullptr, 4920,  390,   -1,   -1, QColor(), "Papierformaat", Label2},
        {"cmbPaperSize", ControlKind::Combo,       nullptr, 4110,  330,  750,   -1, QColor(), "Papierformaat", cmbPaperSize},
        {"txtWidth",     ControlKind::Label,       nullptr, 4110,  900,  510,  285, QColor(), nullptr, txtWidth},
        {"Label4",       ControlKind::Label,       nullptr, 4710,  945,   -1,   -1, QColor(), "Breedte", Label4},
        {"txtHeight",    ControlKind::Label,       nullptr, 5550,  900,  510,  285, QColor(), nullptr, txtHeight},
        {"Label5",       ControlKind::Label,       nullptr, 6150,  945,   -1,   -1, QColor(), "Hoogte", Label5},
        {"Option1_0",    ControlKind::Option,      nullptr, 4200, 1380, 2100,  270, back, "Landscape (Liggend)", Option1[0]},
        {"Option1_1",    ControlKind::Option,      nullptr, 4200, 1650, 2100,  270, back, "Portret (Staand)", Option1[1]},
        {"cmbPrinter",   ControlKind::Combo,       nullptr, 4110, 2100, 2790,   -1, QColor(), "Printer", cmbPrinter},
        {"Check1",       ControlKind::CheckBox,    nullptr, 4200, 2700, 3000,   -1, back, "Afdrukken", Check1},
        {"Image1",       ControlKind::Label,       nullptr, 3930, 3360,  720,  720, QColor(), nullptr, Image1},
        {"CancelKnop",   ControlKind::HoverButton, nullptr, 5100, 3790,  870,  330, QColor(), "Cancel", CancelKnop},
        {"PrintKnop",    ControlKind::HoverButton, nullptr, 6015, 3790,  870,  330, QColor(), "Print", PrintKnop},
    };
    // clang-format on
    buildLayout(this, rows);

    AAPrintPicture1 = new AAPrintPicture(this);
    AAPrintPicture1->setObjectName(QStringLiteral("AAPrintPicture1"));
    placeTwips(AAPrintPicture1, 360, 3330);

    for (QWidget* w : {static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label2), static_cast<QWidget*>(txtWidth),
                       static_cast<QWidget*>(Label4), static_cast<QWidget*>(txtHeight), static_cast<QWidget*>(Label5),
                       static_cast<QWidget*>(Option1[0]), static_cast<QWidget*>(Option1[1]),
                       static_cast<QWidget*>(Check1)})
        setControlText(w, kDarkGrey);
    txtWidth->setAccessibleName(QStringLiteral("Breedte van het papier in millimeters"));
    txtHeight->setAccessibleName(QStringLiteral("Hoogte van het papier in millimeters"));
    Label3->setAccessibleName(QStringLiteral("Grootte van de poster"));
    Option1[0]->setChecked(true);

    connect(cmbPaperSize, &QComboBox::currentIndexChanged, this, [this] { cmbPaperSize_Click(); });
    connect(cmbPrinter, &QComboBox::currentIndexChanged, this, [this] { cmbPrinter_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                Option1_Click(i);
        });
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    connect(PrintKnop, &controls::VistaButton::Click, this, &PosterForm::PrintKnop_Click);
    connect(CancelKnop, &controls::VistaButton::Click, this, &PosterForm::CancelKnop_Click);

    // 3, 4
    for (QComboBox* box : {cmbPaperSize, cmbPrinter})
        setControlColours(box, kComboBack, kComboText);
    cmbPaperSize->addItems({QStringLiteral("A5"), QStringLiteral("A4"), QStringLiteral("A3")});
    cmbPaperSize->setCurrentIndex(1);
    cmbPrinter->addItem(QStringLiteral("Printerkeuze"));
    cmbPrinter->addItems(Printers::deviceNames());
    cmbPrinter->setCurrentIndex(0);
    cmbPrinter_Click();

    // 5
    Check1->setChecked(true);
    Check1->setText(QStringLiteral("Afdrukken"));
    Image1->setPixmap(QPixmap::fromImage(posterIcon()));
    Image1->setAccessibleName(QStringLiteral("Poster"));

    // 6
    drawThumbnail();
    DrawPosterGrid(true, 255, 255, 255);

    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

bool PosterForm::landscape() const
{
    return Option1[0]->isChecked();
}

void PosterForm::drawThumbnail()
{
    const QSize size = TumbPic->size();
    QImage thumb(size, QImage::Format_RGB32);
    thumb.fill(Qt::white);
    if (!picture_.isNull())
        stretchDrawNearest(thumb, thumb.rect(), picture_);
    TumbPic->setImage(thumb);
}

void PosterForm::DrawPosterGrid(bool landscapeGrid, int red, int green, std::uint8_t blue)
{
    drawPosterGrid(TumbPic->image(), landscapeGrid, vbRgb(red, green, blue));
    TumbPic->update();
}

void PosterForm::showSizeText()
{
    const bool land = landscape();
    Label3->setText(posterSizeText(land, cmbPaperSize->currentText(), static_cast<int>(val(txtWidth->text())),
                                   static_cast<int>(val(txtHeight->text()))));
    Label3->adjustSize();
    placeTwips(Label3, 210, land ? 3090 : 3990);
}

void PosterForm::Check1_Click()
{
    if (Check1->isChecked()) {
        Check1->setText(QStringLiteral("Afdrukken"));
        PrintKnop->setCaption(QStringLiteral("Print"));
    } else {
        Check1->setText(QStringLiteral("Opslaan als afbeeldingen"));
        PrintKnop->setCaption(QStringLiteral("Opslaan"));
    }
}

void PosterForm::Option1_Click(int index)
{
    const bool land = index == 0;
    if (land) {
        placeTwips(Label1, 180, 210, 3735, 2835);
        placeTwips(TumbPic, 240, 270, 3600, 2700);
    } else {
        placeTwips(Label1, 180, 210, 2835, 3735);
        placeTwips(TumbPic, 240, 270, 2700, 3600);
    }
    drawThumbnail();
    showSizeText();
    DrawPosterGrid(land, 255, 255, 255);
}

void PosterForm::cmbPaperSize_Click()
{
    AAPrintPicture1->setPaperSize(cmbPaperSize->currentIndex() + 1);
    std::int16_t w = 0, h = 0;
    AAPrintPicture1->GetPaperWH(w, h);
    txtWidth->setText(QString::number(w));
    txtHeight->setText(QString::number(h));
    showSizeText();
}

void PosterForm::cmbPrinter_Click()
{
    AAPrintPicture1->setDefultPrinter(cmbPrinter->currentText());
}

void PosterForm::CutPosterPieces()
{
    cutPosterPieces(picture_, landscape(), Orgineel, Picture1);
}

bool PosterForm::SavePosterPieces()
{
    const QString folder = algemeen().OutputFolder;
    makeDefaultOutputFolder(folder);
    for (int i = 0; i < posterPieceCount(landscape()); ++i) {
        const QString file = folder + u'/' + posterPieceFileName(i);
        QString detail;
        const int err = writeBmp(Picture1[static_cast<size_t>(i)], file, &detail);
        if (err != kSaveOk) {
            showMessage(QStringLiteral("Poster-deel %1 kon niet worden opgeslagen; de poster is niet af.\n\n%2")
                            .arg(i)
                            .arg(saveErrorMessage(false, err, file, detail)),
                        MsgIcon::Warning, this);
            return false;
        }
    }
    return true;
}

void PosterForm::PrintKnop_Click()
{
    std::optional<WaitCursor> wait;
    wait.emplace();
    if (Check1->isChecked()) {
        if (cmbPrinter->currentIndex() == 0) {
            wait.reset();
            dialogs().message(QStringLiteral("Selecteer een printer uit de lijst!"), MsgButtons::Ok, MsgIcon::None, {},
                              this);
            return;
        }
        CutPosterPieces();
        for (int i = 0; i < posterPieceCount(landscape()); ++i) {
            AAPrintPicture1->setShowBorder(false);
            AAPrintPicture1->setStretch(true);
            AAPrintPicture1->setPicture(Picture1[static_cast<size_t>(i)]);
            if (!AAPrintPicture1->PrintPicture()) {
                wait.reset();
                showMessage(QStringLiteral("Poster-deel %1 kon niet worden afgedrukt; de delen daarna zijn niet "
                                           "verstuurd.\n\n%2")
                                .arg(i)
                                .arg(AAPrintPicture1->lastError()),
                            MsgIcon::Warning, this);
                return;
            }
        }
    } else {
        CutPosterPieces();
        if (!SavePosterPieces())
            return;
    }
    wait.reset();
    accept();
}

void PosterForm::CancelKnop_Click()
{
    reject();
}

void registerPosterWindow(MainServices& m)
{
    m.menus().registerWindow(WindowId::PosterForm, [&m] {
        PosterForm f(m.picture().image(), m.window());
        f.openModal();
    });
}

} // namespace lumivex
