#include "controls/captionroom.h"

#include "controls/dialogbase.h"
#include "controls/form.h"
#include "platform/accessibility.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace lumivex {
namespace {

// The rectangle a label lays its text out in: its contents less its margin and indent (a framed
// label without an indent of its own indents by half an x), as QLabel does.
QRect labelTextRect(const QLabel* l)
{
    QRect r = l->contentsRect();
    const int margin = l->margin();
    r.adjust(margin, margin, -margin, -margin);
    int indent = l->indent();
    if (indent < 0 && l->frameWidth())
        indent = l->fontMetrics().horizontalAdvance(u'x') / 2 - margin;
    if (indent > 0) {
        const Qt::Alignment a = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
        if (a & Qt::AlignLeft)
            r.setLeft(r.left() + indent);
        if (a & Qt::AlignRight)
            r.setRight(r.right() - indent);
        if (a & Qt::AlignTop)
            r.setTop(r.top() + indent);
        if (a & Qt::AlignBottom)
            r.setBottom(r.bottom() - indent);
    }
    return r;
}

// A label that shows a caption of plain text (a path label elides in the middle and shows the
// whole path as its tip; a block only decorates).
bool showsCaption(const QLabel* l)
{
    if (l->text().isEmpty() || isDecorative(l) || qobject_cast<const PathLabel*>(l))
        return false;
    if (!l->pixmap().isNull() || l->movie())
        return false;
    return l->textFormat() == Qt::PlainText ||
           (l->textFormat() == Qt::AutoText && !Qt::mightBeRichText(l->text()));
}

CaptionSpace labelSpace(const QLabel* l)
{
    if (!showsCaption(l))
        return {};
    CaptionSpace s;
    s.has = labelTextRect(l).size();
    const QFontMetrics fm = l->fontMetrics();
    const int mnemonic = l->buddy() ? Qt::TextShowMnemonic : 0;
    if (l->wordWrap()) {
        // The lines it wraps into in its width (a word wider than that sticks out), as high as
        // the label asks to be in its width.
        s.needs = fm.boundingRect(QRect(0, 0, s.has.width(), 1 << 20), Qt::TextWordWrap | mnemonic, l->text()).size();
        s.needs.setHeight(l->heightForWidth(l->width()) - (l->height() - s.has.height()));
    } else {
        // Each line as high as the font: its ascent and descent.
        s.needs = fm.size(mnemonic, l->text());
    }
    return s;
}

// A check box or option: its box or circle, the space after it and the text on one line, as
// high as the box or circle and as the text, whichever is higher.
CaptionSpace indicatorSpace(const QAbstractButton* b, QStyle::PixelMetric indicatorWidth,
                            QStyle::PixelMetric indicatorHeight, QStyle::PixelMetric spacing)
{
    if (b->text().isEmpty())
        return {};
    QStyleOption opt;
    opt.initFrom(b);
    const QStyle* style = b->style();
    const QSize text = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
    int width = style->pixelMetric(indicatorWidth, &opt, b) + style->pixelMetric(spacing, &opt, b) + text.width();
    if (!b->icon().isNull())
        width += b->iconSize().width() + 4;
    const int height = std::max(style->pixelMetric(indicatorHeight, &opt, b), text.height());
    return {QSize(width, height), b->contentsRect().size()};
}

// A text box: its text within the box less its frame and text margins.
CaptionSpace textBoxSpace(const QLineEdit* e)
{
    if (e->text().isEmpty() || e->echoMode() != QLineEdit::Normal)
        return {};
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
    const QFontMetrics fm = e->fontMetrics();
    // Two pixels either side, as the box draws its line.
    return {QSize(fm.horizontalAdvance(e->text()) + 4, fm.height()), r.size()};
}

// Whether the control still has the system's font rather than one the window chose.
bool hasSystemFont(const QWidget* w)
{
    const QFont arial = QFont(QStringLiteral("Arial"));
    return QFontInfo(w->font()).family() != QFontInfo(arial).family();
}

int alignmentOf(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return int(QStyle::visualAlignment(l->layoutDirection(), l->alignment()));
    return Qt::AlignLeft;
}

// The boxes of the control's sisters, shown or not (a hidden one may show later).
std::vector<QRect> sisterBoxes(const QWidget* w)
{
    std::vector<QRect> boxes;
    for (const QObject* o : w->parentWidget()->children())
        if (const auto* s = qobject_cast<const QWidget*>(o); s && s != w && !s->isWindow())
            boxes.push_back(s->geometry());
    return boxes;
}

// The inside of a container: a group's inside its frame line.
QRect insideOf(const QWidget* container)
{
    if (const auto* group = qobject_cast<const QGroupBox*>(container))
        return groupPart(group, QStyle::SC_GroupBoxContents);
    return container->contentsRect();
}

// Grows the control by the width its caption lacks, where there is room.
bool grow(QWidget* w, int extra)
{
    const std::vector<QRect> others = sisterBoxes(w);
    const QRect grown = grownBox(w->geometry(), extra, alignmentOf(w), insideOf(w->parentWidget()), others);
    if (grown.isEmpty())
        return false;
    w->setGeometry(grown);
    return true;
}

// Makes the control the extra pixels taller where there is room: downwards, keeping its top;
// upwards where its container or a control below leaves no room.
bool growTaller(QWidget* w, int extra)
{
    const std::vector<QRect> others = sisterBoxes(w);
    const QRect taller = tallerBox(w->geometry(), extra, insideOf(w->parentWidget()), others);
    if (taller.isEmpty())
        return false;
    w->setGeometry(taller);
    return true;
}

// A caption that stands on one line: a check box's, an option's, a label's that neither wraps
// nor breaks.
bool oneLine(const QWidget* w)
{
    const auto* l = qobject_cast<const QLabel*>(w);
    return !l || (!l->wordWrap() && !l->text().contains(u'\n'));
}

bool fittable(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
}

// Grows a label, check box or option and wraps a label: true when the caption then fits.
bool makeRoom(QWidget* w)
{
    CaptionSpace s = captionSpace(w);
    if (s.fits())
        return true;
    if (!fittable(w))
        return false;
    // A line first gets the height its font (and box or circle) needs, then the width.
    if (s.needs.height() > s.has.height() && oneLine(w) && growTaller(w, s.needs.height() - s.has.height()))
        s = captionSpace(w);
    if (s.needs.height() <= s.has.height() && grow(w, s.needs.width() - s.has.width()))
        return true;
    auto* label = qobject_cast<QLabel*>(w);
    if (!label || label->wordWrap())
        return false;
    label->setWordWrap(true);
    if (captionSpace(w).fits())
        return true;
    label->setWordWrap(false);
    return false;
}

// Fits the captions of the controls of one container when it shows, and again when one of them
// asks for a new size (its text or font changed) while shown.
class CaptionKeeper : public QObject {
public:
    static constexpr const char* kName = "CaptionKeeper";

    static void keep(QWidget* control)
    {
        QWidget* parent = control->parentWidget();
        auto* keeper = parent->findChild<CaptionKeeper*>(QLatin1String(kName), Qt::FindDirectChildrenOnly);
        if (!keeper)
            keeper = new CaptionKeeper(parent);
        if (std::find(keeper->controls_.begin(), keeper->controls_.end(), control) == keeper->controls_.end())
            keeper->controls_.push_back(control);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show || (e->type() == QEvent::LayoutRequest && container_->isVisible())) {
            for (const QPointer<QWidget>& c : controls_)
                if (c && c->parentWidget() == container_)
                    fitCaption(c);
            // The new sizes that the fitting itself asked for (a wrap or font it tried) are
            // taken already: they would start it again.
            if (!container_->layout())
                QCoreApplication::removePostedEvents(container_, QEvent::LayoutRequest);
        }
        return false;
    }

private:
    explicit CaptionKeeper(QWidget* container) : QObject(container), container_(container)
    {
        setObjectName(QLatin1String(kName));
        container->installEventFilter(this);
    }

    QWidget* container_;
    std::vector<QPointer<QWidget>> controls_;
};

CaptionSpace controlSpace(const QWidget* control)
{
    if (const auto* l = qobject_cast<const QLabel*>(control))
        return labelSpace(l);
    if (const auto* c = qobject_cast<const QCheckBox*>(control))
        return indicatorSpace(c, QStyle::PM_IndicatorWidth, QStyle::PM_IndicatorHeight,
                              QStyle::PM_CheckBoxLabelSpacing);
    if (const auto* o = qobject_cast<const QRadioButton*>(control))
        return indicatorSpace(o, QStyle::PM_ExclusiveIndicatorWidth, QStyle::PM_ExclusiveIndicatorHeight,
                              QStyle::PM_RadioButtonLabelSpacing);
    if (const auto* e = qobject_cast<const QLineEdit*>(control))
        return textBoxSpace(e);
    return {};
}

} // namespace

CaptionSpace captionSpace(const QWidget* control)
{
    CaptionSpace s = controlSpace(control);
    if (s.needs.isEmpty())
        return {};   // no caption
    // What reaches past the container is cut off.
    if (const QWidget* parent = control->parentWidget(); parent && !control->isWindow()) {
        const QRect box = control->geometry();
        const QRect inside = parent->rect();
        s.has.rwidth() -= std::max(0, inside.left() - box.left()) + std::max(0, box.right() - inside.right());
        s.has.rheight() -= std::max(0, inside.top() - box.top()) + std::max(0, box.bottom() - inside.bottom());
    }
    return s;
}

namespace {

// Whether a box grown from `box` covers no more of any of `others` than it did (a control that
// holds the box, a coloured block behind it, still holds it).
bool staysClear(const QRect& box, const QRect& grown, std::span<const QRect> others)
{
    for (const QRect& other : others) {
        if (other.contains(box) ? !other.contains(grown) : (other & grown) != (other & box))
            return false;
    }
    return true;
}

} // namespace

QRect groupPart(const QGroupBox* group, QStyle::SubControl part)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(group);
    opt.text = group->title();
    opt.lineWidth = 1;
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (group->isCheckable())
        opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (group->isFlat())
        opt.features |= QStyleOptionFrame::Flat;
    return group->style()->subControlRect(QStyle::CC_GroupBox, &opt, part, group);
}

QRect grownBox(const QRect& box, int extra, int alignment, const QRect& room, std::span<const QRect> others)
{
    if (extra <= 0)
        return box;
    QRect grown = box;
    if (alignment & Qt::AlignRight)
        grown.setLeft(box.left() - extra);
    else if (alignment & Qt::AlignHCenter)
        grown.adjust(-extra / 2, 0, extra - extra / 2, 0);
    else
        grown.setRight(box.right() + extra);
    // It may not grow past the room's sides (where it already reached past one, it stays).
    if (grown.left() < std::min(room.left(), box.left()) || grown.right() > std::max(room.right(), box.right()))
        return {};
    return staysClear(box, grown, others) ? grown : QRect();
}

QRect tallerBox(const QRect& box, int extra, const QRect& room, std::span<const QRect> others)
{
    if (extra <= 0)
        return box;
    for (const QRect& taller : {box.adjusted(0, 0, 0, extra), box.adjusted(0, -extra, 0, 0)}) {
        const bool inside =
            taller.top() >= std::min(room.top(), box.top()) && taller.bottom() <= std::max(room.bottom(), box.bottom());
        if (inside && staysClear(box, taller, others))
            return taller;
    }
    return {};
}

void fitCaption(QWidget* control)
{
    if (!control->parentWidget() || makeRoom(control))
        return;
    // Still cut: the font of the Parts' metrics, where the control has the system's font.
    if (!hasSystemFont(control))
        return;
    const QFont before = control->font();
    useArial8(control);
    if (!captionSpace(control).fits() && !makeRoom(control))
        control->setFont(before);
}

void keepCaptionWhole(QWidget* control)
{
    if (control->parentWidget() && (fittable(control) || qobject_cast<QLineEdit*>(control)))
        CaptionKeeper::keep(control);
}

} // namespace lumivex
