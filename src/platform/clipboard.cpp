#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace lumivex {
namespace {

class SystemClipboard final : public Clipboard {
public:
    void clear() override
    {
        if (QClipboard* c = system())
            c->clear();
    }
    void setImage(const QImage& image) override
    {
        if (QClipboard* c = system()) {
            c->setImage(image);
            owned_ = c->ownsClipboard();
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
    bool ownsClipboard() const override
    {
        QClipboard* c = system();
        return c && c->ownsClipboard();
    }

private:
    // The application's clipboard, watched from its first use on (this object exists before
    // the application does).
    QClipboard* system() const
    {
        QClipboard* c = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                                      : nullptr;
        if (c && c != watched_) {
            watched_ = c;
            QObject::connect(c, &QClipboard::changed, const_cast<SystemClipboard*>(this),
                             [this, c](QClipboard::Mode mode) {
                                 if (mode != QClipboard::Clipboard)
                                     return;
                                 const bool owns = c->ownsClipboard();
                                 const bool lost = owned_ && !owns;
                                 owned_ = owns;
                                 if (lost)
                                     emit const_cast<SystemClipboard*>(this)->ownershipLost();
                             });
        }
        return c;
    }

    mutable QClipboard* watched_ = nullptr;
    mutable bool owned_ = false;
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
