#include "tools/toolwindow.h"

#include "controls/form.h"
#include "core/algemeen.h"
#include "core/mainwindow.h"
#include "platform/picturebox.h"
#include "platform/vb.h"

#include <QFont>

namespace lumivex {

ToolWindow::ToolWindow(Main& main, const QString& objectName) : QDialog(&main), main_(main)
{
    setObjectName(objectName);
    setModal(true);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(8);
    setFont(arial);
}

void ToolWindow::sizeTwips(int width, int height) { setFixedSize(width / 15, height / 15); }

QColor ToolWindow::applyBackground()
{
    background_ = QColor(vbColorToRgb(algemeen().backgroundColor()));
    setControlBackground(this, background_);
    return background_;
}

void ToolWindow::storeUndo()
{
    main_.UndoPic->setImage(main_.SlideBackPic->image());
    undoStored_ = true;
}

bool ToolWindow::exportPicture(const QImage& result)
{
    if (result.isNull() || result.width() < 1 || result.height() < 1)
        return false;
    main_.SlideBackPic->setImage(result);
    finishExport();
    return true;
}

void ToolWindow::finishExport()
{
    if (!undoStored_)
        main_.ResetUndo();
    main_.SlideBackPic->update();
    main_.ScrollPicture();
    accept();
}

} // namespace lumivex
