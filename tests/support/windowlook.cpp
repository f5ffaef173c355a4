#include "support/windowlook.h"

#include "controls/captionroom.h"
#include "controls/form.h"
#include "controls/vistabutton.h"
#include "platform/accessibility.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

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

// One text a control shows: where it is drawn (in the control's coordinates) and what it says.
struct ShownText {
    QRect rect;
    QString text;
};

QRect buttonContents(const QAbstractButton* b, QStyle::SubElement element)
{
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    return b->style()->subElementRect(element, &opt, b);
}

QRect comboField(const QComboBox* c)
{
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    opt.frame = c->hasFrame();
    opt.currentText = c->currentText();
    opt.subControls = QStyle::SC_All;
    return c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
}

// The rows of a list that its viewport shows their whole height of (a row cut at the top or
// bottom may show no letter), as far as the viewport shows them.
void listRows(const QListWidget* list, std::vector<ShownText>& texts)
{
    const QRect view = list->viewport()->rect();
    const QPoint offset = list->viewport()->geometry().topLeft();
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        const QRect row = list->visualItemRect(item);
        const bool wholeHeight = row.top() >= view.top() && row.bottom() <= view.bottom();
        if (!item->isHidden() && !item->text().isEmpty() && wholeHeight && !(row & view).isEmpty())
            texts.push_back({(row & view).translated(offset), item->text()});
    }
}

std::vector<ShownText> shownTexts(const QWidget* w)
{
    std::vector<ShownText> texts;
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        if (!l->text().isEmpty() && l->pixmap().isNull() && !l->movie())
            texts.push_back({l->contentsRect(), l->text()});
    } else if (const auto* c = qobject_cast<const QCheckBox*>(w)) {
        if (!c->text().isEmpty())
            texts.push_back({buttonContents(c, QStyle::SE_CheckBoxContents), c->text()});
    } else if (const auto* o = qobject_cast<const QRadioButton*>(w)) {
        if (!o->text().isEmpty())
            texts.push_back({buttonContents(o, QStyle::SE_RadioButtonContents), o->text()});
    } else if (const auto* p = qobject_cast<const QPushButton*>(w)) {
        if (!p->text().isEmpty())
            texts.push_back({buttonContents(p, QStyle::SE_PushButtonContents), p->text()});
    } else if (const auto* t = qobject_cast<const QToolButton*>(w)) {
        if (!t->text().isEmpty() && t->toolButtonStyle() != Qt::ToolButtonIconOnly)
            texts.push_back({t->rect(), t->text()});
    } else if (const auto* v = qobject_cast<const controls::VistaButton*>(w)) {
        // Its caption wraps in a band 3 pixels in from its sides.
        if (!v->caption().isEmpty())
            texts.push_back({v->rect().adjusted(3, 1, -3, -1), v->caption()});
    } else if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
        if (!e->text().isEmpty() && e->echoMode() == QLineEdit::Normal) {
            QStyleOptionFrame opt;
            opt.initFrom(e);
            opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
            texts.push_back({e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e), e->text()});
        }
    } else if (const auto* box = qobject_cast<const QComboBox*>(w)) {
        // An editable one shows its text in its own text box.
        if (!box->isEditable() && !box->currentText().isEmpty())
            texts.push_back({comboField(box), box->currentText()});
    } else if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
        if (!g->title().isEmpty())
            texts.push_back({groupPart(g, QStyle::SC_GroupBoxLabel), g->title()});
    } else if (const auto* list = qobject_cast<const QListWidget*>(w)) {
        listRows(list, texts);
    } else if (const auto* edit = qobject_cast<const QPlainTextEdit*>(w)) {
        if (!edit->toPlainText().isEmpty())
            texts.push_back({edit->viewport()->geometry(), edit->toPlainText()});
    } else if (const auto* bar = qobject_cast<const QMenuBar*>(w)) {
        for (QAction* a : bar->actions())
            if (a->isVisible() && !a->text().isEmpty())
                texts.push_back({bar->actionGeometry(a), a->text()});
    }
    return texts;
}

QRect boxIn(const QWidget* w, const QRect& r, const QWidget* window)
{
    return QRect(w->mapTo(window, r.topLeft()), r.size());
}

// What of a widget above the text hides it: all of it, or only the edge of one that lets the
// mouse through and fills nothing (a shape, which draws its outline only: a frame's line, or
// up to 4 pixels of another's).
QRegion cover(const QWidget* above, const QWidget* window)
{
    const QRect box = boxIn(above, above->rect(), window);
    if (above->testAttribute(Qt::WA_TransparentForMouseEvents) && !above->autoFillBackground()) {
        const auto* frame = qobject_cast<const QFrame*>(above);
        const int line = frame ? std::max(1, frame->frameWidth()) : 4;
        return QRegion(box).subtracted(box.adjusted(line, line, -line, -line));
    }
    return box;
}

// The part of rectangle r of control w (in its coordinates) that the window shows, in the
// window's coordinates: inside every container, less what later sisters of the control and of
// its containers cover.
QRegion shownPart(const QWidget* w, const QRect& r, const QWidget* window)
{
    QRegion part = boxIn(w, r & w->rect(), window);
    for (const QWidget* at = w; at != window && !part.isEmpty(); at = at->parentWidget()) {
        const QWidget* parent = at->parentWidget();
        part &= boxIn(parent, parent->rect(), window);
        const QObjectList& sisters = parent->children();
        for (qsizetype i = sisters.indexOf(at) + 1; i < sisters.size(); ++i) {
            const auto* s = qobject_cast<const QWidget*>(sisters[i]);
            if (s && !s->isWindow() && s->isVisibleTo(window))
                part -= cover(s, window);
        }
    }
    return part;
}

int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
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

DrawnText drawnText(const QImage& picture, const QRegion& where)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    // Row by row (a face may run from light to dark downwards): the row's commonest colour is
    // what its text stands on; the pixels unlike it (past the noise of a soft edge) are ink.
    QHash<QRgb, int> counts;
    std::vector<std::pair<double, std::pair<QRgb, QRgb>>> ink; // contrast, (ink, its background)
    for (int y = where.boundingRect().top(); y <= where.boundingRect().bottom(); ++y) {
        const QRegion row = where & QRect(0, y, image.width(), 1) & image.rect();
        if (row.isEmpty())
            continue;
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QHash<QRgb, int> rowCounts;
        for (const QRect& r : row)
            for (int x = r.left(); x <= r.right(); ++x)
                ++rowCounts[line[x] | 0xff000000u];
        const QRgb back =
            std::max_element(rowCounts.cbegin(), rowCounts.cend(), [](int a, int b) { return a < b; }).key();
        for (auto it = rowCounts.cbegin(); it != rowCounts.cend(); ++it) {
            counts[it.key()] += it.value();
            if (channelDistance(it.key(), back) > 24)
                ink.insert(ink.end(), static_cast<std::size_t>(it.value()),
                           std::pair{contrastRatio(QColor(it.key()), QColor(back)), std::pair{it.key(), back}});
        }
    }
    DrawnText drawn;
    if (counts.isEmpty())
        return drawn;
    drawn.background =
        QColor(std::max_element(counts.cbegin(), counts.cend(), [](int a, int b) { return a < b; }).key());
    drawn.text = drawn.background;
    if (ink.empty())
        return drawn;
    const auto at = ink.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(ink.size() / 20, 4));
    std::nth_element(ink.begin(), at, ink.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    drawn.text = QColor(at->second.first);
    drawn.background = QColor(at->second.second);
    drawn.contrast = at->first;
    return drawn;
}

QString ContrastFault::text() const
{
    return QStringLiteral("%1 \"%2\": contrast %3:1 (tekst %4 op %5)")
        .arg(control, shown.simplified().left(40))
        .arg(drawn.contrast, 0, 'f', 2)
        .arg(drawn.text.name(), drawn.background.name());
}

std::vector<ContrastFault> contrastFaults(QWidget* window)
{
    std::vector<ContrastFault> faults;
    const QImage grab = window->grab().toImage();
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (const QWidget* w : widgets) {
        if (w->isWindow() || !w->isVisibleTo(window) || !w->isEnabled())
            continue;
        for (const ShownText& t : shownTexts(w)) {
            const QRegion part = shownPart(w, t.rect, window);
            if (part.isEmpty())
                continue; // covered, or outside its container
            const DrawnText drawn = drawnText(grab, part);
            if (drawn.contrast < kReadableContrast)
                faults.push_back({pathOf(w, window), t.text, drawn});
        }
    }
    return faults;
}

} // namespace lumivex::test
