// A dump of every window of the program as the menus open it: each widget with its class, name,
// place, visibility, text, accessible name, font and colours, and the menu tree.  Written to the
// file LUMIVEX_WINDOW_DUMP names; without it the test does nothing.  Two dumps of two builds
// compare the windows of both.
#include "app/registrations.h"
#include "app/appwindows.h"
#include "core/mainmenus.h"
#include "support/mainprobe.h"
#include "core/menutable.h"
#include "core/mainwindow.h"
#include "platform/folderlist.h"
#include "platform/screen.h"
#include "support/testutil.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <gtest/gtest.h>

#include <set>

namespace lumivex::test {
namespace {

QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

void dumpWidget(QTextStream& out, QWidget* root, QWidget* w, int depth)
{
    QString line = QString(depth * 2, u' ') + QString::fromLatin1(w->metaObject()->className()) + u' ' +
                   w->objectName() + u' ' + rectText(w->geometry()) +
                   (w->isVisibleTo(root) ? QString() : QStringLiteral(" hidden")) +
                   (w->isEnabled() ? QString() : QStringLiteral(" disabled"));
    QString text;
    if (auto* l = qobject_cast<QLabel*>(w))
        text = l->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        text = b->text() + (b->isCheckable() ? (b->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]")) : QString());
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        text = e->text();
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        text = g->title();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        text = p->toPlainText();
    else if (auto* c = qobject_cast<QComboBox*>(w)) {
        QStringList items;
        for (int i = 0; i < c->count(); ++i)
            items << c->itemText(i);
        text = QString::number(c->currentIndex()) + u':' + items.join(u'|');
    } else if (auto* lw = qobject_cast<QListWidget*>(w)) {
        QStringList items;
        for (int i = 0; i < lw->count(); ++i)
            items << lw->item(i)->text();
        text = QString::number(lw->currentRow()) + u':' + items.join(u'|');
    } else if (auto* s = qobject_cast<QAbstractSlider*>(w))
        text = QStringLiteral("%1..%2=%3").arg(s->minimum()).arg(s->maximum()).arg(s->value());
    if (!text.isEmpty())
        line += QStringLiteral(" text=\"") + text + u'"';
    if (!w->accessibleName().isEmpty())
        line += QStringLiteral(" name=\"") + w->accessibleName() + u'"';
    if (!w->toolTip().isEmpty())
        line += QStringLiteral(" tip=\"") + w->toolTip() + u'"';
    const QPalette& p = w->palette();
    line += QStringLiteral(" font=%1/%2 bg=%3 fg=%4 base=%5 btn=%6")
                .arg(w->font().family())
                .arg(w->font().pointSizeF())
                .arg(p.color(QPalette::Window).name(), p.color(QPalette::WindowText).name(),
                     p.color(QPalette::Base).name(), p.color(QPalette::Button).name());
    out << line << '\n';
    for (QObject* o : w->children())
        if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow())
            dumpWidget(out, root, c, depth + 1);
}

void dumpWindow(QTextStream& out, const QString& title, QWidget* w)
{
    out << "=== " << title << " title=\"" << w->windowTitle() << "\" size=" << w->width() << 'x' << w->height()
        << (w->isModal() ? " modal" : "") << '\n';
    dumpWidget(out, w, w, 0);
}

void dumpMenu(QTextStream& out, QMenu* menu, int depth)
{
    for (QAction* a : menu->actions()) {
        out << QString(depth * 2, u' ') << a->objectName() << " \"" << a->text() << "\" "
            << a->shortcut().toString() << (a->isVisible() ? "" : " hidden") << (a->isEnabled() ? "" : " disabled")
            << (a->isSeparator() ? " separator" : "") << '\n';
        if (a->menu())
            dumpMenu(out, a->menu(), depth + 1);
    }
}

TEST_F(ProgramWindows, DumpEveryWindowAsTheMenusOpenIt)
{
    const QString target = qEnvironmentVariable("LUMIVEX_WINDOW_DUMP");
    if (target.isEmpty())
        GTEST_SKIP() << "LUMIVEX_WINDOW_DUMP names no file";

    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QTextStream out(&file);
    // The folder of the temporary pictures differs from run to run.
    const auto clean = [&](QString s) { return s.replace(pictures.path(), QStringLiteral("<pictures>")); };
    {
        QString text;
        QTextStream t(&text);
        for (int panel : {0, 1, 2, 3}) {
            if (panel)
                m->Scherm_Click(panel);
            dumpWindow(t, QStringLiteral("Main panel %1").arg(panel), m.get());
        }
        for (QAction* a : m->menuBar()->actions()) {
            t << "menu " << a->objectName() << " \"" << a->text() << "\"\n";
            if (a->menu())
                dumpMenu(t, a->menu(), 1);
        }
        out << clean(text);
    }

    const std::vector<WindowId> names = commandWindowIds();
    for (WindowId id : names) {
        const QString name = windowName(id);
        out << "--- " << name << (m->menus().available(id) ? "" : " (not registered)") << '\n';
        if (!m->menus().available(id))
            continue;
        QString text;
        QTextStream t(&text);
        openWindow(id, [&](QWidget* w) { dumpWindow(t, name, w); });
        out << clean(text);
    }
}

} // namespace
} // namespace lumivex::test
