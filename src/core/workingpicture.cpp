#include "core/workingpicture.h"

#include "platform/picturebox.h"

namespace lumivex {

WorkingPicture::WorkingPicture(PictureBox* picture, PictureBox* undo, QObject* parent)
    : QObject(parent), picture_(picture), undo_(undo)
{
}

const QImage& WorkingPicture::image() const { return picture_->image(); }
QImage& WorkingPicture::image() { return picture_->image(); }
const QImage& WorkingPicture::undoImage() const { return undo_->image(); }

void WorkingPicture::storeUndo() { undo_->setImage(picture_->image()); }

bool WorkingPicture::replace(const QImage& image, UndoRule rule)
{
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return false;
    if (rule == UndoRule::StoreOld)
        storeUndo();
    picture_->setImage(image);
    if (rule == UndoRule::Reset)
        storeUndo();
    touch();
    return true;
}

void WorkingPicture::touch()
{
    picture_->update();
    emit changed();
}

void WorkingPicture::undo()
{
    picture_->setImage(undo_->image());
    touch();
}

} // namespace lumivex
