#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

namespace lumivex {
namespace {

class SystemClipboard final : public Clipboard {
public:
    SystemClipboard()
    {
        // While this program owns the clipboard, a slow look now and then notices a loss that
        // came without a change notice.
        watch_.setInterval(1000);
        QObject::connect(&watch_, &QTimer::timeout, this, [this] { check(); });
    }
    void clear() override
    {
        if (QClipboard* c = system()) {
            ownChange_ = true;
            c->clear();
            ownChange_ = false;
        }
        check();
    }
    void setImage(const QImage& image) override
    {
        if (QClipboard* c = system()) {
            ownChange_ = true;
            c->setImage(image);
            ownChange_ = false;
            check();
        }
    }
    QImage image() const override
    {
        QClipboard* c = system();
        if (!c)
            return {};
        const QMimeData* data = c->mimeData();
        if (!data || !data->hasImage())
            return {};
        return qvariant_cast<QImage>(data->imageData());
    }
    // What this program last knew: Qt's own flag can stay set after another program took the
    // clipboard (on X11 when that program first emptied it), so a change another program made
    // counts as well.
    bool ownsClipboard() const override { return owned_ && platformOwns(); }

private:
    // Compares the ownership with what it was; a loss is told once.  `taken`: another program
    // changed the clipboard, whatever this program's platform layer still believes.
    void check(bool taken = false)
    {
        const bool owns = !taken && platformOwns();
        const bool lost = owned_ && !owns;
        owned_ = owns;
        if (owns)
            watch_.start();
        else
            watch_.stop();
        if (lost)
            emit ownershipLost();
    }

    bool platformOwns() const
    {
        QClipboard* c = system();
        return c && c->ownsClipboard();
    }

    // The application's clipboard, watched from its first use on (this object exists before
    // the application does).
    QClipboard* system() const
    {
        QClipboard* c = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                                      : nullptr;
        if (c && c != watched_) {
            watched_ = c;
            auto* self = const_cast<SystemClipboard*>(this);
            QObject::connect(c, &QClipboard::changed, self, [self](QClipboard::Mode mode) {
                if (mode != QClipboard::Clipboard)
                    return;
                // A change this program did not make itself is another program taking the
                // clipboard.  On X11 that notice (from the XFixes extension) can come while the
                // platform layer still counts this program as the owner.
                self->check(!self->ownChange_);
            });
        }
        return c;
    }

    mutable QClipboard* watched_ = nullptr;
    bool owned_ = false;
    bool ownChange_ = false;   // inside this program's own clear() or setImage()
    QTimer watch_;
};

SystemClipboard* systemClipboard()
{
    static SystemClipboard* c = new SystemClipboard;   // outlives the application's clipboard
    return c;
}
Clipboard* current = nullptr;

} // namespace

Clipboard& clipboard() { return current ? *current : *systemClipboard(); }
void setClipboard(Clipboard* c) { current = c; }

} // namespace lumivex
