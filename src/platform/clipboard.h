#pragma once
// The system clipboard, as far as pictures go.  Everything asks through clipboard(); tests
// install a MemoryClipboard.
#include <QImage>

namespace lumivex {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Empties the clipboard.
    virtual void clear() = 0;
    // Puts a picture on the clipboard (as a bitmap, readable by every picture program).
    virtual void setImage(const QImage& image) = 0;
    // The picture on the clipboard in whatever picture format it is offered; a null image
    // when the clipboard holds no picture.
    virtual QImage image() const = 0;
};

Clipboard& clipboard();
void setClipboard(Clipboard* c);   // nullptr restores the system clipboard

// A clipboard that lives in memory only.  It installs itself while it exists and counts what
// was done with it.
class MemoryClipboard final : public Clipboard {
public:
    MemoryClipboard() { setClipboard(this); }
    ~MemoryClipboard() override { setClipboard(nullptr); }
    MemoryClipboard(const MemoryClipboard&) = delete;
    MemoryClipboard& operator=(const MemoryClipboard&) = delete;

    void clear() override
    {
        ++clears;
        picture = QImage();
    }
    void setImage(const QImage& image) override
    {
        ++sets;
        picture = image;
    }
    QImage image() const override { return picture; }

    QImage picture;
    int clears = 0;
    int sets = 0;
};

} // namespace lumivex
