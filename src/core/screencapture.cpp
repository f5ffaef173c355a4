#include "core/screencapture.h"

#include "picture/pictureio.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/pixels.h"
#include "platform/pump.h"
#include "platform/screen.h"
#include "platform/wallpaper.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPolygon>
#include <QWidget>

namespace lumivex {

QImage GrabScreen()
{
    QImage shot = screenSource().grabPrimaryScreen();
    return shot.isNull() ? shot : toWorkingFormat(shot);
}

void drawPointerArrow(QImage& picture, QPoint tip)
{
    if (picture.isNull())
        return;
    // The classic arrow: 12 wide, 19 high, tip at the top-left.
    static const QPolygon arrow({QPoint(0, 0), QPoint(0, 16), QPoint(4, 12), QPoint(7, 18), QPoint(9, 17),
                                 QPoint(6, 11), QPoint(11, 11)});
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPolygon(arrow.translated(tip));
}

void DrawMouseCursor(QImage& picture)
{
    const QPoint pointer = screenSource().pointerPosition();
    drawPointerArrow(picture, pointer - QPoint(kCursorOffset, kCursorOffset));
}

void clearScreenForCapture(float settleSeconds)
{
    // The menu the command was chosen from (and any menu above it) may still be on the screen.
    for (int guard = 0; guard < 16; ++guard) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            break;
        popup->close();
    }
    // What lay under the menu is drawn again only once its windows handle their events.
    pumpMessages();
    waitSeconds(settleSeconds);
}

QImage captureScreenPicture(int index, const std::function<void()>& hideMainWindow,
                            const std::function<void()>& showMainWindow)
{
    if (index != 1 && index != 2)
        return {};
    if (index == 2 && hideMainWindow)
        hideMainWindow();
    clearScreenForCapture(index == 2 ? 1.0f : kMenuSettleSeconds);
    QImage shot = GrabScreen();
    if (!shot.isNull())
        DrawMouseCursor(shot);
    if (index == 2 && showMainWindow)
        showMainWindow();
    return shot;
}

QString captureSizeText(QSize picture)
{
    return QStringLiteral("Grootte afbeelding...: ") + QString::number(picture.width()) + QStringLiteral(" x ") +
           QString::number(picture.height()) + QStringLiteral(" Pixels");
}

bool MaakWallpaper(const QImage& picture, QWidget* parent, const QString& folderIn)
{
    if (dialogs().message(QStringLiteral("Afbeelding opslaan als bureaublad foto? "), MsgButtons::YesNo,
                          MsgIcon::Question, QStringLiteral(" Windows Wallpaper"), parent) != MsgAnswer::Yes)
        return false;

    const QString folder = folderIn.isEmpty() ? dataFolder() : folderIn;
    const QString path = folder + u'/' + QLatin1String(kWallpaperFileName);
    QDir().mkpath(folder);

    if (picture.isNull() || writeBmp(toWorkingFormat(picture), path) != kSaveOk) {
        dialogs().message(QStringLiteral("De bureaublad foto kan niet worden opgeslagen als %1.")
                              .arg(QDir::toNativeSeparators(path)),
                          MsgButtons::Ok, MsgIcon::Warning, {}, parent);
        return false;
    }
    if (!wallpaperSetter().setWallpaper(path)) {
        dialogs().message(QStringLiteral("Het bureaublad kon niet automatisch worden ingesteld. "
                                         "De bureaublad foto staat in %1; stel die zelf in als achtergrond.")
                              .arg(QDir::toNativeSeparators(path)),
                          MsgButtons::Ok, MsgIcon::Information, {}, parent);
        return false;
    }
    return true;
}

} // namespace lumivex
