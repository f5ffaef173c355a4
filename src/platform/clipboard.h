#pragma once
// The system clipboard, as far as pictures go.  Everything asks through clipboard(); tests
// install a MemoryClipboard.
#include <QImage>
#include <QObject>

namespace lumivex {

class Clipboard : public QObject {
    Q_OBJECT
public:
    ~Clipboard() override = default;
    // Empties the clipboard.
    virtual void clear() = 0;
    // Puts a picture on the clipboard (as a bitmap, readable by every picture program).  From
    // then on this program owns the clipboard.
    virtual void setImage(const QImage& image) = 0;
    // The picture on the clipboard in whatever picture format it is offered; a null image
    // when the clipboard holds no picture.
    virtual QImage image() const = 0;
    // True while this program owns the clipboard's contents (what it last put there).  On X11
    // they live only as long as their owner runs.
    virtual bool ownsClipboard() const = 0;

signals:
    // Another program (or nobody) owns the clipboard now, after this program owned it.
    void ownershipLost();
};

Clipboard& clipboard();
void setClipboard(Clipboard* c);   // nullptr restores the system clipboard

// A clipboard that lives in memory only.  It installs itself while it exists and counts what
// was done with it.  takeOwnership() plays another program that puts something there.
class MemoryClipboard final : public Clipboard {
    Q_OBJECT
public:
    MemoryClipboard() { setClipboard(this); }
    ~MemoryClipboard() override { setClipboard(nullptr); }
    MemoryClipboard(const MemoryClipboard&) = delete;
    MemoryClipboard& operator=(const MemoryClipboard&) = delete;

    void clear() override
    {
        ++clears;
        picture = QImage();
        loseOwnership();
    }
    void setImage(const QImage& image) override
    {
        ++sets;
        picture = image;
        owned = true;
    }
    QImage image() const override { return picture; }
    bool ownsClipboard() const override { return owned; }

    // Another program puts a picture (or nothing) on the clipboard.
    void takeOwnership(const QImage& theirs = QImage())
    {
        picture = theirs;
        loseOwnership();
    }

    QImage picture;
    int clears = 0;
    int sets = 0;
    bool owned = false;

private:
    void loseOwnership()
    {
        if (!owned)
            return;
        owned = false;
        emit ownershipLost();
    }
};

} // namespace lumivex
