#include "platform/accessibility.h"

#include <QAccessibleWidget>
#include <QDialog>
#include <QFocusFrame>
#include <QFrame>
#include <QMenu>
#include <QVariant>
#include <QWidget>

namespace lumivex {
namespace {

constexpr const char* kDecorative = "lumivexDecorative";

// A container that offers the children a person can see: not the hidden ones, not the
// decorative ones, and, as Qt's own containers, no windows, menus or focus frames.
class ShownChildren final : public QAccessibleWidget {
public:
    ShownChildren(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

    int childCount() const override { return static_cast<int>(shown().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> list = shown();
        if (index < 0 || index >= list.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(list[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        return static_cast<int>(shown().indexOf(qobject_cast<QWidget*>(child->object())));
    }

private:
    QList<QWidget*> shown() const
    {
        QList<QWidget*> list;
        for (QObject* o : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->isWindow() || w->isHidden() || isDecorative(w) || qobject_cast<QMenu*>(w) ||
                qobject_cast<QFocusFrame*>(w))
                continue;
            const QString name = w->objectName();
            if (name == QLatin1StringView("qt_rubberband") || name == QLatin1StringView("qt_spinbox_lineedit"))
                continue;
            list << w;
        }
        return list;
    }
};

// Plain widgets, frames and dialogs (and the dialogs derived from them) with Qt's roles for them.
QAccessibleInterface* containerAccessible(const QString& key, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(object);
    const char* cls = object->metaObject()->className();
    if (key == QLatin1StringView("QWidget") && qstrcmp(cls, "QWidget") == 0)
        return new ShownChildren(w, QAccessible::Client);
    if (key == QLatin1StringView("QFrame") && qstrcmp(cls, "QFrame") == 0)
        return new ShownChildren(w, QAccessible::Border);
    if (key == QLatin1StringView("QDialog"))
        return new ShownChildren(w, QAccessible::Dialog);
    return nullptr;
}

} // namespace

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(containerAccessible);
        return true;
    }();
    (void)installed;
}

void setDecorative(QWidget* w)
{
    if (!w)
        return;
    w->setProperty(kDecorative, true);
    w->setAccessibleName({});
    w->setFocusPolicy(Qt::NoFocus);
}

bool isDecorative(const QWidget* w) { return w && w->property(kDecorative).toBool(); }

} // namespace lumivex
