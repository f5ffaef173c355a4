#include "platform/accessibility.h"

#include <QAccessibleWidget>
#include <QDialog>
#include <QFocusFrame>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QTextDocument>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace lumivex {
namespace {

// The relative luminance of an sRGB colour: each channel made linear, weighted as the eye sees.
double luminance(const QColor& c)
{
    const auto linear = [](float channel) {
        const double v = channel;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = c.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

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

// What a label reads: its caption (its accessible name) and the plain text it shows.
QString readTextOf(const QLabel* l)
{
    QString shown = l->text();
    if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(shown))) {
        QTextDocument doc;
        doc.setHtml(shown);
        shown = doc.toPlainText();
    }
    if (l->buddy()) {   // the mnemonic's ampersand is not shown
        shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        shown.remove(u'&');
        shown.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    }
    return labelReadText(l->accessibleName(), shown.trimmed());
}

// A label as a screen reader reads it: the text it shows, after the caption its accessible
// name gives (a label that shows a value, such as a layout number or a folder, is read as
// "Zoekmap: /home/..."), asked anew each time so that it follows every change of the text.
class ShownLabel final : public QAccessibleWidget {
public:
    explicit ShownLabel(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QAccessible::Role role() const override
    {
        const QLabel* l = label();
        if (!l->pixmap().isNull())
            return QAccessible::Graphic;
        if (l->movie())
            return QAccessible::Animation;
        return QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? readTextOf(label()) : QAccessibleWidget::text(t);
    }

private:
    const QLabel* label() const { return static_cast<const QLabel*>(object()); }
};

// Plain widgets, frames and dialogs (and the dialogs derived from them) with Qt's roles for
// them; labels with their text.
QAccessibleInterface* containerAccessible(const QString& key, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (key == QLatin1StringView("QLabel"))
        if (auto* label = qobject_cast<QLabel*>(w))
            return new ShownLabel(label);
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

QString labelReadText(const QString& caption, const QString& shown)
{
    const QString c = caption.trimmed();
    if (c.isEmpty() || shown.contains(c, Qt::CaseInsensitive))
        return shown;   // the text says it already
    if (shown.isEmpty())
        return c;
    return c + QStringLiteral(": ") + shown;
}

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

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& background, const QColor& text)
{
    if (contrastRatio(background, text) >= kReadableContrast)
        return text;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrastRatio(background, black) >= contrastRatio(background, white) ? black : white;
}

void keepSelectionReadable(QWidget* list)
{
    // Well past the least contrast: a selected row often holds a short name in thin letters.
    constexpr double kSelectionContrast = 7.0;
    QPalette p = list->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor text = p.color(group, QPalette::HighlightedText);
        const bool lightText = contrastRatio(text, Qt::black) > contrastRatio(text, Qt::white);
        QColor selection = p.color(group, QPalette::Highlight);
        for (int step = 0; step < 24 && contrastRatio(selection, text) < kSelectionContrast; ++step)
            selection = lightText ? selection.darker(110) : selection.lighter(110);
        p.setColor(group, QPalette::Highlight, selection);
        p.setColor(group, QPalette::HighlightedText, readableOn(selection, text));
    }
    list->setPalette(p);
}

} // namespace lumivex
