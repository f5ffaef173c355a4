#include "tools/toolwindow.h"

#include "controls/form.h"
#include "core/algemeen.h"
#include "core/workingpicture.h"

namespace lumivex {

ToolWindow::ToolWindow(MainServices& main, const QString& objectName)
    : DialogBase(main.window(), objectName), main_(main)
{
    useArial8(this);
}

QColor ToolWindow::applyBackground()
{
    background_ = settingsBackground();
    setControlBackground(this, background_);
    return background_;
}

void ToolWindow::storeUndo()
{
    picture().storeUndo();
    undoStored_ = true;
}

bool ToolWindow::exportPicture(const QImage& result)
{
    if (!picture().replace(result, undoStored_ ? UndoRule::Keep : UndoRule::Reset))
        return false;
    accept();
    return true;
}

void ToolWindow::finishExport()
{
    if (!undoStored_)
        picture().storeUndo();
    picture().touch();
    accept();
}

} // namespace lumivex
