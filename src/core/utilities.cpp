#include "core/utilities.h"

#include "picture/pictureio.h"

#include "platform/dialogs.h"

#include <QApplication>
#include <QStringList>
#include <QWidget>

namespace lumivex {

int SetTopmost(QWidget* window, bool on)
{
    if (!window)
        return 0;
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible)
        window->show();   // changing the flag hides the window
    return on ? 1 : 0;
}

QString specialCharactersText()
{
    const QStringList lines = {
        QStringLiteral("Bijzondere combinaties"),
        QStringLiteral("-------------------------"),
        QStringLiteral("á  = Ctrl-Alt - a / 160"),
        QStringLiteral("é  = Ctrl-Alt - e / 130"),
        QStringLiteral("ó  = Ctrl-Alt - o / 162"),
        QStringLiteral("ä  = Ctrl-Alt - q / 132"),
        QStringLiteral("ü  = Ctrl-Alt - y / 129"),
        QStringLiteral("ö  = Ctrl-Alt - p / 148"),
        QStringLiteral("ú  = Ctrl-Alt - u / 163"),
        QStringLiteral("µ  = Ctrl-Alt - m / 230"),
        QString(),
        QStringLiteral("© = Ctrl-Alt - c"),
        QStringLiteral(" ²  = Ctrl-Alt - 2"),
        QStringLiteral(" ³  = Ctrl-Alt - 3"),
        QStringLiteral("€   = Ctrl-Alt - 5"),
        QStringLiteral("¼ = Ctrl-Alt - 6 / 172"),
        QStringLiteral("½ = Ctrl-Alt - 7 / 171"),
        QStringLiteral("¾ = Ctrl-Alt - 8"),
    };
    return lines.join(QStringLiteral("\r\n"));
}

void ShowSpecialCharacters() { dialogs().message(specialCharactersText(), MsgButtons::Ok, MsgIcon::None, programTitle()); }

QString BrowseForFolder(const QString& title)
{
    return dialogs().chooseFolder(title, {}, QApplication::activeWindow());
}

bool SaveJpeg(const QImage& picture, const QString& file, int quality)
{
    QString detail;
    const int e = writeJpeg(picture, file, quality, &detail);
    if (e == kSaveOk)
        return true;
    showMessage(saveErrorMessage(true, e, file, detail), MsgIcon::Critical);
    return false;
}

} // namespace lumivex
