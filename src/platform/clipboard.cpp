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
        if (QClipboard* c = QGuiApplication::clipboard())
            c->clear();
    }
    void setImage(const QImage& image) override
    {
        if (QClipboard* c = QGuiApplication::clipboard())
            c->setImage(image);
    }
    QImage image() const override
    {
        QClipboard* c = QGuiApplication::clipboard();
        if (!c)
            return {};
        const QMimeData* data = c->mimeData();
        if (!data || !data->hasImage())
            return {};
        return qvariant_cast<QImage>(data->imageData());
    }
};

SystemClipboard systemClipboard;
Clipboard* current = nullptr;

} // namespace

Clipboard& clipboard() { return current ? *current : systemClipboard; }
void setClipboard(Clipboard* c) { current = c; }

} // namespace lumivex
