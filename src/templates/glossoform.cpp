#include "templates/glossoform.h"

#include "controls/form.h"
#include "controls/vistabutton.h"
#include "core/algemeen.h"
#include "core/infolines.h"
#include "core/mainservices.h"
#include "core/workingpicture.h"
#include "picture/pictureio.h"
#include "platform/busy.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/folderlist.h"
#include "platform/paths.h"
#include "platform/picturebox.h"
#include "platform/pixels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>

namespace lumivex::templates {
namespace {

const QColor kTextBack(30, 30, 50);
const QColor kTextFore(230, 230, 250);
const QColor kCaption(64, 64, 64);
const QColor kChooserBack(210, 210, 170);
const QRgb kPageRed = qRgb(240, 0, 0);

void setForeground(QWidget* w, const QColor& c)
{
    setControlText(w, c, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText});
}

// Selects the root that holds the folder (the longest one that matches).
int driveIndexFor(const QStringList& roots, const QString& folder)
{
    int best = 0;
    qsizetype length = 0;
    for (int i = 0; i < roots.size(); ++i) {
        const QString& r = roots[i];
        if ((folder == r || folder.startsWith(r.endsWith(u'/') ? r : r + u'/')) && r.size() > length) {
            best = i;
            length = r.size();
        }
    }
    return best;
}

QImage loadPhoto(const QString& path)
{
    const PictureLoad load = loadPicture(path);
    return load.ok() ? toWorkingFormat(load.image) : QImage();
}

} // namespace

GlossoForm::GlossoForm(MainServices& main, QWidget* parent)
    : DialogBase(parent ? parent : main.window(), QStringLiteral("GlossoForm")), main_(main)
{
    Form_Load();
}

void GlossoForm::Form_Load()
{
    const QColor back = settingsBackground();
    setupWindow(QStringLiteral(" Tijdschrift Design"), 10500, 8970, back);

    QLabel* Label3 = nullptr;   // the captions of the title and bottom texts
    QLabel* Label6 = nullptr;
    const LayoutRow rows[] = {
        {"Label1", ControlKind::Label, nullptr, 240, 240, 6000, 8085, QColor(150, 150, 150), nullptr, Label1},
        {"Pic", ControlKind::Picture, nullptr, 300, 300, 5850, 7950, QColor(240, 0, 0), nullptr, Pic},
        {"Frame1", ControlKind::Frame, nullptr, 6420, 150, 3840, 7590, back, nullptr, Frame1},
        {"Frame2", ControlKind::Frame, nullptr, 6420, 150, 3840, 7590, back, nullptr, Frame2},
        {"CancelKnop", ControlKind::HoverButton, nullptr, 8220, 7980, 990, 330, QColor(), "Cancel", CancelKnop},
        {"ExportKnop", ControlKind::HoverButton, nullptr, 9255, 7980, 990, 330, QColor(), "Export", ExportKnop},
        {"Label3", ControlKind::Label, "Frame1", 180, 330, -1, -1, QColor(), "Tekst titel", Label3},
        {"Text1", ControlKind::Text, "Frame1", 180, 600, 3450, 300, kTextBack, nullptr, Text[1]},
        {"Check1", ControlKind::CheckBox, "Frame1", 390, 990, 1500, 270, back, "Schuinschrift", Check1},
        {"Text7", ControlKind::Text, "Frame1", 180, 1650, 2100, 300, kTextBack, nullptr, Text[7]},
        {"Text8", ControlKind::Text, "Frame1", 180, 2040, 2100, 300, kTextBack, nullptr, Text[8]},
        {"FotoKnop_1", ControlKind::HoverButton, "Frame1", 2430, 2040, 900, 330, QColor(), "Foto", FotoKnop[1]},
        {"LogoOption_0", ControlKind::Option, "Frame1", 390, 2550, 1500, 270, back, "Logo Glosso", LogoOption[0]},
        {"LogoOption_1", ControlKind::Option, "Frame1", 390, 2850, 1500, 270, back, "Logo Weekend", LogoOption[1]},
        {"LogoOption_2", ControlKind::Option, "Frame1", 390, 3150, 1500, 270, back, "Logo Story", LogoOption[2]},
        {"Text4", ControlKind::Text, "Frame1", 180, 3600, 2100, 300, kTextBack, nullptr, Text[4]},
        {"Text5", ControlKind::Text, "Frame1", 180, 3990, 2100, 300, kTextBack, nullptr, Text[5]},
        {"Text6", ControlKind::Text, "Frame1", 180, 4380, 2100, 300, kTextBack, nullptr, Text[6]},
        {"FotoKnop_2", ControlKind::HoverButton, "Frame1", 2430, 4380, 900, 330, QColor(), "Foto", FotoKnop[2]},
        {"Text3", ControlKind::Text, "Frame1", 180, 5100, 2700, 300, kTextBack, nullptr, Text[3]},
        {"Label6", ControlKind::Label, "Frame1", 180, 5730, -1, -1, QColor(), "Tekst bodem", Label6},
        {"Text2", ControlKind::Text, "Frame1", 180, 6000, 3450, 300, kTextBack, nullptr, Text[2]},
        {"Check2", ControlKind::CheckBox, "Frame1", 390, 6390, 1500, 270, back, "Schuinschrift", Check2},
        {"MaakKnop", ControlKind::HoverButton, "Frame1", 210, 7065, 780, 330, QColor(), "Start", MaakKnop},
        {"Label5", ControlKind::Label, "Frame1", 1080, 7125, -1, -1, QColor(), "Maak de voorpagina...", Label5},
        {"Drive1", ControlKind::Combo, "Frame2", 150, 240, 3555, -1, kChooserBack, nullptr, Drive1},
        {"List1", ControlKind::List, "Frame2", 135, 3180, 3555, 2535, kChooserBack, nullptr, List1},
        {"Image1", ControlKind::Picture, "Frame2", 135, 5790, 2700, 1650, QColor(), nullptr, Image1},
        {"OkKnop", ControlKind::HoverButton, "Frame2", 2955, 5790, 720, 1665, QColor(), "Ok", OkKnop},
    };
    buildLayout(this, rows);
    for (int i = 1; i <= 8; ++i)
        setForeground(Text[static_cast<std::size_t>(i)], kTextFore);

    // The folder list, between the drive list and the picture list.
    Dir1 = make<FolderList>(Frame2, "Dir1");
    placeTwips(Dir1, 135, 690, 3555, 2385);
    setControlBackground(Dir1, kChooserBack);
    setTabOrder(Drive1, Dir1);
    setTabOrder(Dir1, List1);

    for (QWidget* w : std::initializer_list<QWidget*>{Label3, Label6, Label5, Check1, Check2, LogoOption[0],
                                                      LogoOption[1], LogoOption[2]})
        setForeground(w, kCaption);
    Label1->setAccessibleName(QStringLiteral("Grijze achtergrond"));
    Pic->setAccessibleName(QStringLiteral("Voorbeeld voorpagina"));
    Image1->setAccessibleName(QStringLiteral("Gekozen foto"));
    Image1->setStretch(true);
    Drive1->setAccessibleName(QStringLiteral("Station"));
    Dir1->setAccessibleName(QStringLiteral("Map"));
    List1->setAccessibleName(QStringLiteral("Afbeeldingen"));
    const char* textNames[9] = {nullptr, "Tekst titel", "Tekst bodem", "Kop 3", "Kop 2 regel 1", "Kop 2 regel 2",
                                "Kop 2 regel 3", "Kop 1 regel 1", "Kop 1 regel 2"};
    for (int i = 1; i <= 8; ++i)
        Text[static_cast<std::size_t>(i)]->setAccessibleName(QString::fromUtf8(textNames[i]));
    LogoOption[0]->setChecked(true);
    Frame2->hide();

    controls::onClick(CancelKnop, this, [this] { CancelKnop_Click(); });
    controls::onClick(ExportKnop, this, [this] { ExportKnop_Click(); });
    controls::onClick(FotoKnop[1], this, [this] { FotoKnop_Click(1); });
    controls::onClick(FotoKnop[2], this, [this] { FotoKnop_Click(2); });
    controls::onClick(OkKnop, this, [this] { OkKnop_Click(); });
    controls::onClick(MaakKnop, this, [this] { MaakKnop_Click(); });

    // The photo chooser starts in the program folder.
    File1.setPattern(QStringLiteral("*.bmp;*.jpg;*.jpeg;*.gif;*.png;*.tif"));
    {
        const QSignalBlocker block(Drive1);
        const QStringList roots = driveList();
        Drive1->addItems(roots);
        Drive1->setCurrentIndex(driveIndexFor(roots, programFolder()));
    }
    connect(Drive1, &QComboBox::currentIndexChanged, this, [this] { Drive1_Change(); });
    connect(Dir1, &FolderList::pathChanged, this, [this] { Dir1_Change(); });
    // A click, or a move through the list with the keys.
    connect(List1, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    if (Dir1->setPath(programFolder()) && List1->count() == 0)
        Dir1_Change();

    Text[1]->setText(QStringLiteral("Het verborgen drama van Anna de Wit"));
    Text[2]->setText(QStringLiteral("Waarom familie Jansen ging scheiden"));
    Text[3]->setText(QStringLiteral("Lotte (9) is niet bang voor de juf"));
    Text[4]->setText(QStringLiteral("Zo mooi is"));
    Text[5]->setText(QStringLiteral("Sanne"));
    Text[6]->setText(QStringLiteral("jongste zusje"));
    Text[7]->setText(QStringLiteral("Al 40 jaar leeft zij"));
    Text[8]->setText(QStringLiteral("verborgen in Parijs"));

    // A missing sample photo leaves its slot empty.
    const QString plugins = programSubfolder(QStringLiteral("Plugins"));
    Foto1 = loadPhoto(plugins + QStringLiteral("/Glosso-1.img"));
    Foto2 = loadPhoto(plugins + QStringLiteral("/Glosso-2.img"));
    Label5->setText(QStringLiteral("Maak de voorpagina..."));
    Label5->adjustSize();
    BackPic = main_.picture().image();

    QImage preview(kCoverPreviewWidth, kCoverPreviewHeight, QImage::Format_RGB32);
    preview.fill(kPageRed);
    paintCoverPreviewPhoto(preview, BackPic);
    Pic->setImage(preview);
    previewText.setTarget(&Pic->image());
}

void GlossoForm::Drive1_Change()
{
    // A drive that cannot be read leaves the folder list as it was.
    Dir1->setPath(Drive1->currentText());
}

void GlossoForm::Dir1_Change()
{
    File1.setPath(Dir1->path());
    List1->clear();
    const bool extensions = main_.showsExtensions();
    for (const QString& name : File1.items())
        List1->addItem(pictureListText(name, extensions));
}

void GlossoForm::List1_Click()
{
    const int row = List1->currentRow();
    if (row < 0 || row >= File1.listCount())
        return;
    // The chosen file stays this window's own business.
    const QString path = File1.fullPath(row);
    const int slot = PhotoSlot == 1 ? 1 : 2;
    if (path == loadedPath_ && slot == loadedSlot_)
        return;   // the press that chose the row has loaded it already
    const WaitCursor busy;
    const QImage photo = loadPhoto(path);
    if (photo.isNull())
        return;   // the slot and Image1 keep what they showed
    (PhotoSlot == 1 ? Foto1 : Foto2) = photo;
    Image1->setImage(photo);
    loadedPath_ = path;
    loadedSlot_ = slot;
}

void GlossoForm::FotoKnop_Click(int index)
{
    Frame1->hide();
    Frame2->show();
    PhotoSlot = index;
    CancelKnop->setEnabled(false);
    ExportKnop->setEnabled(false);
}

void GlossoForm::OkKnop_Click()
{
    Frame2->hide();
    Frame1->show();
    CancelKnop->setEnabled(true);
    ExportKnop->setEnabled(true);
}

CoverInput GlossoForm::coverInput() const
{
    CoverInput in;
    in.back = &BackPic;
    in.foto1 = &Foto1;
    in.foto2 = &Foto2;
    for (int i = 1; i <= 8; ++i)
        in.text[static_cast<std::size_t>(i)] = Text[static_cast<std::size_t>(i)]->text();
    in.italicTitle = Check1->isChecked();
    in.italicBottom = Check2->isChecked();
    in.logo = LogoOption[1]->isChecked() ? 1 : (LogoOption[2]->isChecked() ? 2 : 0);
    in.today = clock().now().date();
    return in;
}

void GlossoForm::MaakKnop_Click()
{
    QImage& preview = Pic->image();
    preview.fill(kPageRed);
    paintCoverPreviewPhoto(preview, BackPic);
    DrawCoverPreview(previewText, coverInput());
    Pic->update();
}

void GlossoForm::ExportKnop_Click()
{
    if (!ExportKnop->isEnabled())
        return;
    DrawCoverFull(pageText, coverInput());
    main_.picture().replace(Orgineel, UndoRule::StoreOld);
    accept();
}

void GlossoForm::CancelKnop_Click()
{
    if (CancelKnop->isEnabled())
        reject();
}

} // namespace lumivex::templates
