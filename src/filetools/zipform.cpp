#include "filetools/zipform.h"

#include "controls/form.h"
#include "controls/vistabutton.h"
#include "core/algemeen.h"
#include "core/infolines.h"
#include "core/mainmenus.h"
#include "core/mainservices.h"
#include "core/utilities.h"
#include "filetools/cgunzipfiles.h"
#include "filetools/cgzipfiles.h"
#include "platform/busy.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/folderlist.h"
#include "platform/paths.h"
#include "platform/picturebox.h"
#include "platform/vb.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QSignalBlocker>

#include <dirent.h>

namespace lumivex {
namespace {

const QString kNoArchive = QStringLiteral("Naam Zip-bestand");

void setTextColours(QWidget* w, const QColor& text, const QColor& back)
{
    setControlBase(w, back);
    setControlText(w, text);
}

// The decoration of both pages: a closed archive with its zipper.
QPixmap archivePicture()
{
    QImage img(64, 64, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 40, 20), 1.5));
    p.setBrush(QColor(214, 170, 90));
    p.drawRoundedRect(QRectF(8, 10, 48, 46), 5, 5);
    p.setBrush(QColor(90, 90, 100));
    p.setPen(Qt::NoPen);
    for (int y = 12; y < 52; y += 4)
        p.drawRect(QRectF(y % 8 ? 29 : 32, y, 3, 2));
    p.setBrush(QColor(200, 200, 210));
    p.drawRoundedRect(QRectF(27, 44, 10, 9), 2, 2);
    return QPixmap::fromImage(img);
}

// Whether the folder's entries can be read (asked of the folder itself: the access check
// answers for the real user, not for the rights this process runs with).
bool folderReadable(const QString& folder)
{
    DIR* d = ::opendir(QFile::encodeName(folder).constData());
    if (!d)
        return false;
    ::closedir(d);
    return true;
}

} // namespace

const QList<Zipform::HelpLine>& Zipform::zipHelp()
{
    static const QList<HelpLine> lines{
        {5, "Voor het inpakken (zippen) van grote aantallen afbeeldingen"},
        {18, "in één bestand is dit gedeelte van Lumivex zeer geschikt."},
        {31, "Dit kan b.v. worden gebruikt als bijlage met een e-mail bericht."},
        {44, "Klik op de button Add voor het selecteren van een map met"},
        {57, "afbeeldingen, geef vervolgens het zip-bestand een willekeurige"},
        {70, "naam, klik als laatste op de button Start om te beginnen."},
        {83, "Het gemaakte zip-bestand komt in de map die is geselecteerd"},
        {96, "in het instellingsmenu evenals alle bewerkte afbeeldingen die"},
        {109, "gemaakt zijn met Lumivex."},
        {148, "Klik nogmaals op de helpbutton om dit helpscherm te sluiten."},
    };
    return lines;
}

const QList<Zipform::HelpLine>& Zipform::unzipHelp()
{
    static const QList<HelpLine> lines{
        {5, "Voor het uitpakken (Unzippen) van zip-bestanden gebruiken we"},
        {18, "dit gedeelte van Lumivex. Selecteer een zip-bestand en klik"},
        {31, "op de button Start om het uitpakken te starten. De uitgepakte"},
        {44, "bestanden worden in dezelfde map geplaatst waar het"},
        {57, "zip-bestand zich ook bevind."},
        {205, "Klik nogmaals op de helpbutton om dit helpscherm weer te sluiten."},
    };
    return lines;
}

QString Zipform::countLine(int count, std::int64_t bytes)
{
    return QString::number(count) + QStringLiteral(" Bestanden / Grootte ") + groupedDigits3(bytes) +
           QStringLiteral(" Bytes");
}

Zipform::Zipform(QWidget* parent) : DialogBase(parent, QStringLiteral("Zipform"))
{
    Form_Load();
}

void Zipform::Form_Load()
{
    const QColor back = settingsBackground();
    setupWindow(QStringLiteral(" Afbeeldingen Inpakken (Zippen)"), 8115, 5280, back);
    useArial8(this);

    const QColor boxBack(30, 30, 50);
    buildLayout(this, {
        {"Frame1", ControlKind::Frame, nullptr, 120, 30, 7800, 4200, back, nullptr, Frame1},
        {"Text1", ControlKind::Text, "Frame1", 210, 330, 4800, 345, QColor(), nullptr, Text1},
        {"Label1", ControlKind::Label, "Frame1", 6090, 390, -1, -1, QColor(), "Map met bestanden", Label1},
        {"AddKnop", ControlKind::HoverButton, "Frame1", 5100, 315, 900, 330, QColor(), "Add", AddKnop},
        {"Text2", ControlKind::Text, "Frame1", 210, 810, 4800, 345, QColor(), nullptr, Text2},
        {"Label2", ControlKind::Label, "Frame1", 5130, 870, -1, -1, QColor(), "Naam Zip-bestand", Label2},
        {"List1", ControlKind::List, "Frame1", 210, 1230, 4800, 2595, QColor(), nullptr, List1},
        {"Pic", ControlKind::Picture, "Frame1", 210, 1230, 4800, 2595, QColor(), nullptr, Pic},
        {"Label3", ControlKind::Label, "Frame1", 210, 3870, -1, -1, QColor(), "0 Bestanden", Label3},
        {"OkKnop", ControlKind::HoverButton, "Frame1", 5100, 1290, 900, 330, QColor(), "Start", OkKnop},
        {"Label6", ControlKind::Label, "Frame1", 6090, 1350, -1, -1, QColor(), "Inpakken", Label6},
        {"Image1", ControlKind::Label, "Frame1", 5850, 2010, 960, 960, QColor(), nullptr, Image1},
        {"Frame2", ControlKind::Frame, nullptr, 120, 30, 7800, 4200, back, nullptr, Frame2},
        {"Drive1", ControlKind::Combo, "Frame2", 210, 330, 2400, -1, QColor(), nullptr, Drive1},
        {"List2", ControlKind::List, "Frame2", 2750, 330, 2400, 3420, QColor(), nullptr, List2},
        {"Pic2", ControlKind::Picture, "Frame2", 210, 330, 4935, 3420, QColor(), nullptr, Pic2},
        {"Label4", ControlKind::Label, "Frame2", 210, 3810, -1, -1, QColor(), "Naam Zip-bestand", Label4},
        {"StartKnop", ControlKind::HoverButton, "Frame2", 5250, 330, 900, 330, QColor(), "Start", StartKnop},
        {"Label5", ControlKind::Label, "Frame2", 6240, 390, -1, -1, QColor(), "Uitpakken", Label5},
        {"Image2", ControlKind::Label, "Frame2", 5850, 2010, 960, 960, QColor(), nullptr, Image2},
        {"ZipKnop", ControlKind::HoverButton, nullptr, 120, 4350, 900, 330, QColor(), "Zippen", ZipKnop},
        {"UnzipKnop", ControlKind::HoverButton, nullptr, 1065, 4350, 900, 330, QColor(), "Unzip", UnzipKnop},
        {"HelpKnop", ControlKind::HoverButton, nullptr, 6045, 4350, 900, 330, QColor(), "Help", HelpKnop},
        {"ExitKnop", ControlKind::HoverButton, nullptr, 6990, 4350, 900, 330, QColor(), "Exit", ExitKnop},
    });

    // The folder list has no row kind of its own: it stands in the unzip page like the others.
    Dir1 = make<FolderList>(Frame2, "Dir1");
    placeTwips(Dir1, 210, 780, 2400, 2970);
    Dir1->stackUnder(Pic2);
    List2->stackUnder(Pic2);

    const QColor light(230, 230, 250);
    setTextColours(Text1, light, boxBack);
    setTextColours(Text2, light, boxBack);
    setTextColours(Drive1, light, boxBack);
    setTextColours(Dir1, light, boxBack);
    setTextColours(List1, QColor(0, 255, 255), QColor(20, 60, 20));
    setTextColours(List2, light, QColor(20, 60, 20));
    Pic->setBackground(QColor(60, 30, 30));
    Pic2->setBackground(QColor(60, 30, 30));
    Pic->hide();
    Pic2->hide();
    Frame2->hide();
    for (QLabel* img : {Image1, Image2}) {
        img->setPixmap(archivePicture());
        img->setAccessibleName(QStringLiteral("Zip-bestand (versiering)"));
    }
    Text1->setAccessibleName(QStringLiteral("Map met bestanden"));
    Text2->setAccessibleName(QStringLiteral("Naam Zip-bestand"));
    List1->setAccessibleName(QStringLiteral("Bestanden in de map"));
    List2->setAccessibleName(QStringLiteral("Zip-bestanden in de map"));
    Drive1->setAccessibleName(QStringLiteral("Station"));
    Dir1->setAccessibleName(QStringLiteral("Mappen"));
    Pic->setAccessibleName(QStringLiteral("Help bij inpakken"));
    Pic2->setAccessibleName(QStringLiteral("Help bij uitpakken"));
    ZipKnop->setToolTip(QStringLiteral(" Bestanden Inpakken "));
    UnzipKnop->setToolTip(QStringLiteral(" Bestanden Uitpakken "));

    // Drive, folder and file list start at the program's current folder; the archive list
    // stays empty until the folder changes.
    const QString start = QDir::currentPath();
    {
        const QSignalBlocker block(Drive1);
        const QStringList roots = driveList();
        Drive1->addItems(roots);
        int best = 0;
        for (int i = 0; i < roots.size(); ++i) {
            const QString root = roots[i].endsWith(u'/') ? roots[i] : roots[i] + u'/';
            if ((start + u'/').startsWith(root) && root.size() > roots[best].size())
                best = i;
        }
        Drive1->setCurrentIndex(best);
    }
    Dir1->setPath(start);
    File1.setPath(start);
    File1.setPattern(picturePattern());

    connect(ZipKnop, &controls::VistaButton::Click, this, &Zipform::ZipKnop_Click);
    connect(UnzipKnop, &controls::VistaButton::Click, this, &Zipform::UnzipKnop_Click);
    connect(AddKnop, &controls::VistaButton::Click, this, &Zipform::AddKnop_Click);
    connect(OkKnop, &controls::VistaButton::Click, this, &Zipform::OkKnop_Click);
    connect(StartKnop, &controls::VistaButton::Click, this, &Zipform::StartKnop_Click);
    connect(HelpKnop, &controls::VistaButton::Click, this, &Zipform::HelpKnop_Click);
    connect(ExitKnop, &controls::VistaButton::Click, this, &Zipform::ExitKnop_Click);
    connect(Drive1, &QComboBox::currentIndexChanged, this, [this] { Drive1_Change(); });
    connect(Dir1, &FolderList::pathChanged, this, [this] { Dir1_Change(); });
    connect(List2, &QListWidget::itemClicked, this, [this] { List2_Click(); });
    connect(List2, &QListWidget::currentRowChanged, this, [this] { List2_Click(); });
}

QStringList Zipform::shownFiles() const
{
    QStringList shown;
    for (int i = 0; i < File1.listCount(); ++i) {
        const QString name = File1.list(i);
        if (name.startsWith(u'.'))
            continue;
        if (!QFileInfo(File1.fullPath(i)).isFile())
            continue;   // FIFOs, devices, sockets and links to folders
        shown << name;
    }
    return shown;
}

void Zipform::ZipKnop_Click()
{
    Frame1->show();
    Frame2->hide();
    File1.setPattern(picturePattern());
    setWindowTitle(QStringLiteral(" Afbeeldingen Inpakken (Zippen)"));
}

void Zipform::UnzipKnop_Click()
{
    Frame1->hide();
    Frame2->show();
    File1.setPattern(QStringLiteral("*.zip"));
    setWindowTitle(QStringLiteral(" Bestanden Uitpakken (Unzip)"));
}

void Zipform::AddKnop_Click()
{
    const QString folder = BrowseForFolder(QStringLiteral("Selecteer een Map met afbeeldingen."));
    if (folder.isEmpty())
        return;
    Text1->setText(folder);
    File1.setPath(folder);
    List1->clear();
    if (!folderReadable(folder)) {
        Label3->setText(countLine(0, 0));
        Label3->adjustSize();
        dialogs().message(QStringLiteral("De map kan niet worden gelezen:\r\n") + folder, MsgButtons::Ok,
                          MsgIcon::None, {}, this);
        return;
    }
    std::int64_t total = 0;
    const QStringList files = shownFiles();
    for (const QString& name : files) {
        List1->addItem(name);
        total += QFileInfo(folder + u'/' + name).size();
    }
    Label3->setText(countLine(static_cast<int>(files.size()), total));
    Label3->adjustSize();
}

void Zipform::OkKnop_Click()
{
    if (Text2->text().trimmed().isEmpty()) {
        dialogs().message(QStringLiteral("Geef een naam voor het zip-bestand!"), MsgButtons::Ok, MsgIcon::None, {}, this);
        Text2->setFocus();
        return;
    }
    if (List1->count() == 0) {
        dialogs().message(QStringLiteral("Geen afbeeldingen in de lijst!\r\nSelecteer een map met afbeeldingen."),
                          MsgButtons::Ok, MsgIcon::None, {}, this);
        return;
    }
    if (!isSafeName(Text2->text())) {
        dialogs().message(QStringLiteral("Deze naam kan niet worden gebruikt voor een zip-bestand.\r\n"
                                         "Een naam mag geen \"/\" bevatten en niet \".\" of \"..\" zijn."),
                          MsgButtons::Ok, MsgIcon::None, {}, this);
        Text2->setFocus();
        return;
    }
    RunZip();
}

void Zipform::showError(const QString& text)
{
    dialogs().message(text, MsgButtons::Ok, MsgIcon::None, {}, this);
}

void Zipform::RunZip()
{
    // Exit or the close box during the run: the window closes when the run is over.
    const Run run(*this);
    if (!run)
        return;
    const QString outputFolder = algemeen().OutputFolder;
    makeDefaultOutputFolder(outputFolder);
    std::int32_t result = -1;
    bool raised = false;
    QString failure;
    {
        WaitCursor wait;
        try {
            CGZipFiles z;
            z.setZipFileName(outputFolder + u'/' + Text2->text() + QStringLiteral(".zip"));
            z.setUpdatingZip(false);
            // The folder this page shows, whatever the unzip page browsed meanwhile.
            const QString folder = Text1->text();
            z.AddFile((folder.endsWith(u'/') ? folder : folder + u'/') + QStringLiteral("*.*"));
            result = z.MakeZipFile();
            if (result != 0)
                failure = z.GetLastMessage();
        } catch (const ZipError& e) {
            raised = true;
            failure = QString::number(e.number) + QStringLiteral(" / ") + e.description;
        }
    }
    if (raised)
        showError(failure);
    else if (result != 0)
        showError(QStringLiteral("Inpakken is mislukt.\r\n") + failure);
    else
        showError(QStringLiteral("Inpakken succesvol verlopen...\r\nGemaakt in ") + outputFolder);
}

void Zipform::Drive1_Change()
{
    Dir1->setPath(Drive1->currentText());   // a drive that cannot be read leaves the list as it was
}

void Zipform::Dir1_Change()
{
    File1.setPath(Dir1->path());
    List2->clear();
    List2->addItems(shownFiles());
}

void Zipform::List2_Click()
{
    const int row = List2->currentRow();
    if (row < 0 || row >= List2->count())
        return;
    // The folder the list was filled from (Add on the zip page may have moved File1 since).
    const QString folder = Dir1->path();
    Label4->setText((folder.endsWith(u'/') ? folder : folder + u'/') + List2->item(row)->text());
    Label4->adjustSize();
}

void Zipform::StartKnop_Click()
{
    if (Label4->text() == kNoArchive) {
        dialogs().message(QStringLiteral("Zip-bestand selecteren!"), MsgButtons::Ok, MsgIcon::None, {}, this);
        return;
    }
    RunUnzip();
}

void Zipform::RunUnzip()
{
    const Run run(*this);
    if (!run)
        return;
    std::int32_t result = -1;
    bool raised = false;
    QString failure;
    {
        WaitCursor wait;
        try {
            CGUnzipFiles u;
            const QString archive = Label4->text();
            u.setZipFileName(archive);
            // The archive's own folder, whatever File1 shows meanwhile.
            u.setExtractDir(QFileInfo(archive).path() + u'/');
            u.setHonorDirectories(true);
            result = u.Unzip();
            if (result != 0)
                failure = u.GetLastMessage();
        } catch (const ZipError& e) {
            raised = true;
            failure = QString::number(e.number) + QStringLiteral(" / ") + e.description;
        }
    }
    if (raised)
        showError(failure);
    else if (result != 0)
        showError(QStringLiteral("Uitpakken is mislukt.\r\n") + failure);
    else
        showError(QStringLiteral("Uitpakken succesvol verlopen..."));
    Dir1->refresh();
}

void Zipform::showHelp(PictureBox* panel, const QList<HelpLine>& lines)
{
    QImage img(panel->size(), QImage::Format_RGB32);
    img.fill(panel->background());
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    f.setBold(false);
    p.setFont(f);
    const int ascent = QFontMetrics(f, &img).ascent();
    QStringList text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        p.setPen(i + 1 == lines.size() ? QColor(220, 250, 20) : QColor(250, 250, 250));
        const QString line = QString::fromUtf8(lines[i].text);
        p.drawText(5, lines[i].top + ascent, line);
        text << line;
    }
    p.end();
    panel->setImage(img);
    panel->setAccessibleDescription(text.join(u' '));
    panel->show();
    panel->raise();
}

void Zipform::HelpKnop_Click()
{
    PictureBox* panel = Frame2->isVisibleTo(this) && !Frame1->isVisibleTo(this) ? Pic2 : Pic;
    if (panel->isVisibleTo(this)) {
        panel->hide();
        return;
    }
    showHelp(panel, panel == Pic ? zipHelp() : unzipHelp());
}

void Zipform::ExitKnop_Click() { reject(); }

void registerZipWindow(MainServices& m)
{
    m.menus().registerWindow(WindowId::Zipform, [&m] {
        Zipform f(m.window());
        f.openModal();
    });
}

} // namespace lumivex
