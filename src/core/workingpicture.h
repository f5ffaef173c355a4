#pragma once
// The working picture: the picture every edit changes (the hidden box SlideBackPic), its one
// level of undo (the box UndoPic), and the file it came from.  The main window shows it and
// follows its changed() signal: the viewport, the preview and the size line are redrawn there.
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

namespace lumivex {

class PictureBox;

// What becomes of the undo copy when a window hands back a new picture.
enum class UndoRule {
    Keep,       // the undo copy stays as it is (stored before with storeUndo(), or left alone)
    StoreOld,   // the picture as it was becomes the undo copy
    Reset,      // the undo copy becomes the new picture: undo never brings back another file's picture
};

class WorkingPicture : public QObject {
    Q_OBJECT
public:
    // picture: SlideBackPic; undo: UndoPic.  Both stay the main window's.
    WorkingPicture(PictureBox* picture, PictureBox* undo, QObject* parent = nullptr);

    const QImage& image() const;
    // For windows that draw into the picture itself; they call touch() when done.
    QImage& image();
    const QImage& undoImage() const;
    QSize size() const { return image().size(); }

    // The undo copy becomes the picture as it is now.
    void storeUndo();
    // The picture becomes image (converted to 32 bits), the undo copy follows rule, and the
    // main window shows it.  A null or empty image changes nothing and returns false.
    bool replace(const QImage& image, UndoRule rule);
    // The picture was changed in place: the main window shows it.
    void touch();
    // The undo copy becomes the picture again.
    void undo();

    // The file the picture came from (CurrentPicturePath) and its name in the picture list
    // (CurrentPictureName).
    const QString& path() const { return path_; }
    const QString& name() const { return name_; }
    void setPath(const QString& path) { path_ = path; }
    void setName(const QString& name) { name_ = name; }

signals:
    void changed();

private:
    PictureBox* picture_;
    PictureBox* undo_;
    QString path_;
    QString name_;
};

} // namespace lumivex
