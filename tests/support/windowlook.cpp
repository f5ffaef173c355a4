#include "support/windowlook.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace lumivex::test {
namespace {

QString pathOf(const QWidget* w, const QWidget* window)
{
    QStringList names;
    for (const QWidget* at = w; at; at = at == window ? nullptr : at->parentWidget())
        names.prepend(at->objectName().isEmpty() ? QString::fromLatin1(at->metaObject()->className()) : at->objectName());
    return names.join(u'/');
}

// The caption a control draws with its palette's text colour (a picture-only label has none).
bool drawsText(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return !label->text().isEmpty();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return !button->text().isEmpty();
    return false;
}

} // namespace

QStringList disabledLookFaults(QWidget* window)
{
    QStringList faults;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isWindow() || w->isEnabled() || !w->isVisibleTo(window) || !drawsText(w))
            continue;
        const QPalette::ColorRole role = w->foregroundRole();
        const QPalette& p = w->palette();
        if (p.color(QPalette::Disabled, role) == p.color(QPalette::Active, role))
            faults << pathOf(w, window) + QStringLiteral(": uitgeschakeld maar in de kleur van ingeschakeld (%1)")
                                              .arg(p.color(QPalette::Active, role).name());
    }
    return faults;
}

} // namespace lumivex::test
