#include "support/captionfit.h"

#include "controls/form.h"
#include "platform/folderlist.h"

#include "controls/captionroom.h"
#include "controls/vistabutton.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

namespace lumivex::test {
namespace {

QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

QString pathOf(const QWidget* w, const QWidget* window)
{
    QString path = nameOf(w);
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        path = nameOf(p) + u'/' + path;
    return nameOf(window) + u'/' + path;
}

QString sizeText(const QSize& s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

void addFault(QStringList& faults, const QWidget* w, const QWidget* window, const QString& text, const QSize& needs,
              const QSize& has)
{
    faults << QStringLiteral("%1 \"%2\": heeft %3 nodig, krijgt %4")
                  .arg(pathOf(w, window), text.simplified(), sizeText(needs), sizeText(has));
}

// A label, check box, option or text box, as the windows give their captions room.
void checkCaption(const QWidget* w, const QString& text, const QWidget* window, QStringList& faults)
{
    const CaptionSpace s = captionSpace(w);
    if (!s.fits())
        addFault(faults, w, window, text, s.needs, s.has);
}

void checkPushButton(const QPushButton* b, const QWidget* window, QStringList& faults)
{
    if (b->text().isEmpty())
        return;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    if (b->autoDefault() || b->isDefault())
        opt.features |= QStyleOptionButton::AutoDefaultButton;
    const QRect box = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    QSize needs = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
    if (!b->icon().isNull())
        needs.rwidth() += b->iconSize().width() + 4;
    if (needs.width() > box.width())
        addFault(faults, b, window, b->text(), needs, box.size());
}

// A hover button wraps its caption inside a band 3 pixels in from its sides (after its picture,
// where it has one), centred in its height.
void checkHoverButton(const controls::VistaButton* b, const QWidget* window, QStringList& faults)
{
    if (b->caption().isEmpty())
        return;
    const QImage picture = b->picture();
    const int left = picture.isNull() ? 3 : picture.width() / std::max(1, int(b->pictures())) + 8;
    const QSize has(b->width() - 3 - left, b->height());
    const QSize needs = b->fontMetrics()
                            .boundingRect(QRect(0, 0, has.width(), 1 << 20), Qt::TextWordWrap | Qt::TextShowMnemonic,
                                          b->caption())
                            .size();
    if (needs.width() > has.width() || needs.height() > has.height())
        addFault(faults, b, window, b->caption(), needs, has);
}

// The rows of a list that scrolls only up and down: each row's text within the list's width.
void checkList(const QListWidget* list, const QWidget* window, QStringList& faults)
{
    if (list->viewMode() != QListView::ListMode || list->isWrapping())
        return;
    QStyleOption opt;
    opt.initFrom(list);
    const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &opt, list) + 1);
    const QFontMetrics fm = list->fontMetrics();
    const int has = list->viewport()->width();
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        if (item->isHidden())
            continue;
        const QFontMetrics itemFm(item->font().resolve(list->font()));
        int width = itemFm.horizontalAdvance(item->text()) + margin;
        if (!item->icon().isNull())
            width += list->iconSize().width() + margin;
        if (width > has)
            addFault(faults, list, window, item->text(), QSize(width, fm.height()), QSize(has, fm.height()));
    }
}

// A text that names a file or folder of the machine (a path shown in a box).
bool isPath(const QString& text) { return text.startsWith(u'/') || text.contains(QStringLiteral(":/")); }

} // namespace

QStringList captionFaults(QWidget* window)
{
    QStringList faults;
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (const QWidget* w : widgets) {
        if (w->isWindow() || !w->isVisibleTo(window))
            continue;
        // Folder lists and paths show the user's own names, which may be of any length: a path
        // label elides them by design, a folder list scrolls.
        if (qobject_cast<const FolderList*>(w) || qobject_cast<const PathLabel*>(w))
            continue;
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            if (!isPath(l->text()))
                checkCaption(l, l->text(), window, faults);
        } else if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
            if (!isPath(e->text()))
                checkCaption(e, e->text(), window, faults);
        }
        else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
            checkCaption(w, static_cast<const QAbstractButton*>(w)->text(), window, faults);
        else if (const auto* p = qobject_cast<const QPushButton*>(w))
            checkPushButton(p, window, faults);
        else if (const auto* v = qobject_cast<const controls::VistaButton*>(w))
            checkHoverButton(v, window, faults);
        else if (const auto* list = qobject_cast<const QListWidget*>(w))
            checkList(list, window, faults);
    }
    return faults;
}

} // namespace lumivex::test
