#include "support/accessibilitywalk.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextDocument>
#include <QWidget>

namespace lumivex::test {
namespace {

// The roles of controls a person uses or reads; they must have a name.
bool isControl(QAccessible::Role r)
{
    switch (r) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::ScrollBar:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::Dial:
    case QAccessible::Graphic:
    case QAccessible::ProgressBar:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::PageTabList:
        return true;
    default:
        return false;
    }
}

// The roles whose children are controls of the window itself (Qt's composite controls, a list
// with its items or a combo box with its popup, are checked as one).
bool isContainer(QAccessible::Role r)
{
    switch (r) {
    case QAccessible::Client:
    case QAccessible::Border:
    case QAccessible::Dialog:
    case QAccessible::Window:
    case QAccessible::Grouping:
    case QAccessible::Pane:
    case QAccessible::PropertyPage:
    case QAccessible::ToolBar:
    case QAccessible::StatusBar:
        return true;
    default:
        return false;
    }
}

QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

void checkName(QAccessibleInterface* a, const QWidget* w, const QString& where, QStringList& faults)
{
    const QString name = a->text(QAccessible::Name).trimmed();
    if (name.isEmpty())
        faults << where + QStringLiteral(": geen naam");
    else if (name == w->objectName())
        faults << where + QStringLiteral(": leest zijn objectnaam voor");
    // The text field of an editable combo box is what has the focus: it needs the name too.
    if (const auto* combo = qobject_cast<const QComboBox*>(w); combo && combo->isEditable() && combo->lineEdit()) {
        QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(combo->lineEdit());
        if (!edit || edit->text(QAccessible::Name).trimmed().isEmpty())
            faults << where + QStringLiteral(": tekstveld zonder naam");
    }
}

// A shown label's text must reach the bus: in its name, its description or its value.
void checkLabelText(QAccessibleInterface* a, const QLabel* label, const QString& where, QStringList& faults)
{
    QString shown = label->text();
    if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(shown))) {
        QTextDocument doc;
        doc.setHtml(shown);
        shown = doc.toPlainText();
    }
    if (label->buddy())
        shown.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    shown = shown.trimmed();
    if (shown.isEmpty())
        return;
    for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
        if (a->text(t).contains(shown))
            return;
    faults << where + QStringLiteral(": tekst \"%1\" niet op de bus (naam \"%2\")").arg(shown, a->text(QAccessible::Name));
}

void walk(QAccessibleInterface* iface, const QString& path, QWidget* window, QStringList& faults, int depth)
{
    if (depth > 40)
        return;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (!child) {
            faults << path + QStringLiteral(": kind %1 ontbreekt").arg(i);
            continue;
        }
        auto* w = qobject_cast<QWidget*>(child->object());
        if (!w || w->isWindow())
            continue;   // menu items, list rows: named by their own texts
        const QString where = path + u'/' + nameOf(w);
        if (w->isHidden() || !w->isVisibleTo(window)) {
            faults << where + QStringLiteral(": verborgen maar aangeboden");
            continue;
        }
        const QAccessible::Role role = child->role();
        if (isControl(role) || w->focusPolicy() != Qt::NoFocus)
            if (!isContainer(role))
                checkName(child, w, where, faults);
        if (const auto* label = qobject_cast<const QLabel*>(w))
            checkLabelText(child, label, where, faults);
        if (isContainer(role))
            walk(child, where, window, faults, depth + 1);
    }
}

} // namespace

QStringList accessibilityFaults(QWidget* window)
{
    QStringList faults;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    if (!root)
        return {nameOf(window) + QStringLiteral(": niet op de toegankelijkheidsbus")};
    walk(root, nameOf(window), window, faults, 0);
    return faults;
}

} // namespace lumivex::test
