// Folder browser and picture loading of the main window.
#include "core/mainwindow.h"

#include "core/workingpicture.h"

#include "core/algemeen.h"
#include "core/infolines.h"
#include "picture/pictureio.h"
#include "platform/busy.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/folderlist.h"
#include "platform/paths.h"
#include "platform/picturebox.h"
#include "platform/shell.h"
#include "platform/vb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QSignalBlocker>

namespace lumivex {

void Main::setupBrowser()
{
    fillDriveList(Drive1, Dir1 ? Dir1->path() : programFolder());
    fillDriveList(Drive2, Dir2 && !Dir2->path().isEmpty() ? Dir2->path() : programFolder());
    connect(Drive1, &QComboBox::currentIndexChanged, this, [this] { Drive1_Change(); });
    if (Drive2)
        connect(Drive2, &QComboBox::currentIndexChanged, this, [this] { Drive2_Change(); });

    connect(Dir1, &FolderList::pathChanged, this, [this] { Dir1_Change(); });
    connect(Dir1, &FolderList::rightButtonPressed, this, &Main::Dir1_MouseDown);

    FileMapMaken = new QMenu(this);
    FileMapMaken->setObjectName(QStringLiteral("FileMapMaken"));
    FileMapMaken->setTitle(QStringLiteral("FileMapMaken"));
    const QString captions[3] = {{}, QStringLiteral("Map Aanmaken"), QStringLiteral("Map Verwijderen")};
    for (int i = 1; i <= 2; ++i) {
        FileMap[i] = FileMapMaken->addAction(captions[i]);
        FileMap[i]->setObjectName(QStringLiteral("FileMap_%1").arg(i));
        connect(FileMap[i], &QAction::triggered, this, [this, i] { FileMap_Click(i); });
    }
    FileMap[2]->setVisible(false);

    if (!FileInfo) {
        FileInfo = new QAction(QStringLiteral("Gegevens"), this);
        FileInfo->setObjectName(QStringLiteral("FileInfo"));
    }
    FileInfo->setEnabled(false);
    connect(FileInfo, &QAction::triggered, this, &Main::FileInfo_Click);

    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });

    // A list of thousands of names: every row has the same height, so nothing is measured.
    List1->setUniformItemSizes(true);
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    // A press on another item changes the row (and loads it); a click on the chosen item
    // loads it again; the arrow keys change the row.
    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0)
            return;
        listChangedByMouse_ = QApplication::mouseButtons() != Qt::NoButton;
        List1_Click();
    });
    connect(List1, &QListWidget::itemClicked, this, [this] {
        if (listChangedByMouse_) {
            listChangedByMouse_ = false;
            return;
        }
        List1_Click();
    });

    // The folder list was pointed at the program folder during the layout: the picture list
    // shows its pictures, while the count label keeps its first text.
    if (!Dir1->path().isEmpty()) {
        File1.setPath(Dir1->path());
        fillPictureList();
    }
}

void Main::Drive1_Change()
{
    // A drive that cannot be read leaves the folder list where it was.
    Dir1->setPath(Drive1->currentText());
}

void Main::Drive2_Change()
{
    if (Dir2 && Drive2)
        Dir2->setPath(Drive2->currentText());
}

void Main::fillPictureList()
{
    const bool whole = algemeen().ShowExtensions;
    QStringList shown;
    shown.reserve(File1.listCount());
    for (const QString& name : File1.items())
        shown << pictureListText(name, whole);
    const QSignalBlocker block(List1);
    List1->clear();
    List1->addItems(shown);
}

void Main::Dir1_Change()
{
    File1.setPath(Dir1->path());
    fillPictureList();
    Label32->setText(pictureCountText(List1->count()));
}

void Main::Dir1_MouseDown(const QPoint& globalPos)
{
    FileMapMaken->popup(globalPos);
}

void Main::FileMap_Click(int index)
{
    if (index == 1) {
        const std::optional<QString> answer =
            dialogs().input(QStringLiteral("Geef een naam voor de nieuwe map..."), programTitle(), QString(), this);
        if (!answer || answer->trimmed().isEmpty())
            return;
        const QString& name = *answer;
        const QString base = Dir1->path();
        const QString target = base.endsWith(u'/') ? base + name : base + u'/' + name;
        if (!isSafeName(name)) {
            dialogs().message(QStringLiteral("Deze naam kan niet als mapnaam worden gebruikt: een naam mag geen "
                                             "\"/\" bevatten en mag niet \".\" of \"..\" zijn."),
                              MsgButtons::Ok, MsgIcon::Warning, {}, this);
        } else if (QFileInfo::exists(target)) {
            dialogs().message(QStringLiteral("Er bestaat al een map of bestand met deze naam:\n") + target,
                              MsgButtons::Ok, MsgIcon::Warning, {}, this);
        } else if (!QDir().mkdir(target)) {
            dialogs().message(QStringLiteral("De map kan niet worden aangemaakt:\n") + target, MsgButtons::Ok,
                              MsgIcon::Warning, {}, this);
        }
    }
    Dir1->refresh();
}

void Main::Check1_Click()
{
    algemeen().ShowExtensions = Check1->isChecked();
}

void Main::List1_Click()
{
    const int row = List1->currentRow();
    if (row < 0 || row >= File1.listCount())
        return;
    QString error;
    if (!OpenPicture(File1.fullPath(row), List1->item(row)->text(), &error) && !error.isEmpty())
        dialogs().message(error, MsgButtons::Ok, MsgIcon::Warning, {}, this);
}

bool Main::OpenPicture(const QString& path, const QString& displayName, QString* error)
{
    if (BusyGuard::busy())
        return false;   // a command is still changing the working picture
    WaitCursor busy;

    // Transparent parts of a picture come out white.  A file that cannot be loaded changes
    // nothing: the working picture, the info lines and the current picture stay as they were.
    QImage picture = LoadPictureScaled(path, 0xFFFFFF, error);
    if (picture.isNull())
        return false;

    picture_->setPath(path);
    picture_->setName(displayName);
    SlideBackPic->setImage(picture);
    picture = QImage();
    ResetUndo();

    // The size line and the picture's size: ScrollPicture.
    const QFileInfo info(path);
    Label4->setText(pictureDateLine(info.lastModified(), info.size()));
    Label5->setText(pictureFileLine(path));
    ScrollPicture();
    FileInfo->setEnabled(true);
    return true;
}

void Main::ShowListTip(QListWidget* list, int y, const QString& emptyText)
{
    const QModelIndex at = list->indexAt(QPoint(1, y));
    list->setToolTip(at.isValid() ? listTipText(list->item(at.row())->text()) : emptyText);
}

void Main::List1_MouseMove(int y)
{
    ShowListTip(List1, y, QStringLiteral("(empty)"));
}

void Main::FileInfo_Click()
{
    const QString path = File1.fullPath(List1->currentRow());
    if (path.isEmpty() || !showFileProperties(path, this))
        dialogs().message(QStringLiteral("Error"), MsgButtons::Ok, MsgIcon::None, {}, this);
}

void Main::DpiScreen_Click()
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const double logicalDpi = s ? s->logicalDotsPerInchX() : 96.0;
    // Twips per pixel is a whole number (15 at 96 dots per inch).
    const int twipsPerPixel = std::max(1, roundHalfEven(1440.0 / (logicalDpi > 0 ? logicalDpi : 96.0)));
    const int dpi = roundHalfEven(1440.0 / twipsPerPixel);
    const QSize pixels = s ? s->geometry().size() : QSize();
    const double width = pixels.width() * static_cast<double>(twipsPerPixel) / 15.0;
    const double height = pixels.height() * static_cast<double>(twipsPerPixel) / 15.0;
    dialogs().message(screenInfoText(dpi, width, height), MsgButtons::Ok, MsgIcon::None,
                      QStringLiteral(" Beeldscherm"), this);
}

} // namespace lumivex
