#include "controls/form.h"

#include "controls/captionroom.h"
#include "controls/imagebutton.h"
#include "controls/vistabutton.h"
#include "platform/accessibility.h"
#include "platform/folderlist.h"
#include "platform/picturebox.h"

#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

#include <utility>

namespace lumivex {

void placePixels(QWidget* w, int left, int top, int width, int height)
{
    const QSize natural = (width < 0 || height < 0) ? w->sizeHint() : QSize();
    w->setGeometry(left, top, width < 0 ? natural.width() : width, height < 0 ? natural.height() : height);
    // The box the place gives may be too small for the caption in this system's fonts.
    keepCaptionWhole(w);
    if (w->parentWidget() && w->parentWidget()->isVisible())
        fitCaption(w);
}

void placeTwips(QWidget* w, int left, int top, int width, int height)
{
    placePixels(w, left / 15, top / 15, width < 0 ? -1 : width / 15, height < 0 ? -1 : height / 15);
}

namespace {

// The text colours a window gave a control (setControlText), by role, and the roles whose
// colour its design pairs with the background on purpose (setDesignedText).
constexpr const char* kGivenText = "lumivexGivenText";
constexpr const char* kDesignedText = "lumivexDesignedText";

QString roleKey(QPalette::ColorRole role) { return QString::number(int(role)); }

bool designedText(const QWidget* w, QPalette::ColorRole role)
{
    return w->property(kDesignedText).toUInt() & (1u << role);
}

// Each background role with the text role drawn on it (a drop-down list without a text box
// draws its text on its face, and its list on the colour behind text).
constexpr std::pair<QPalette::ColorRole, QPalette::ColorRole> kTextOnBackground[] = {
    {QPalette::Window, QPalette::WindowText},
    {QPalette::Base, QPalette::Text},
    {QPalette::Button, QPalette::ButtonText},
};

// The text role drawn on a background role; NoRole for another.
QPalette::ColorRole textOn(QPalette::ColorRole background)
{
    for (const auto& [back, text] : kTextOnBackground)
        if (back == background)
            return text;
    return QPalette::NoRole;
}

// The background role a text role is drawn on; NoRole for another.
QPalette::ColorRole backgroundOf(QPalette::ColorRole text)
{
    for (const auto& [back, fore] : kTextOnBackground)
        if (fore == text)
            return back;
    return QPalette::NoRole;
}

// Gives the control's background roles the colour and, with them, every text it draws on
// them a colour that reads there: the one the window gave, else its own, where that reads;
// else black or white.  A control's text and background are so set in one place and travel
// together to its children.  The text keeps the style's disabled look.
void setBackgroundRoles(QWidget* w, const QColor& c, std::initializer_list<QPalette::ColorRole> backgrounds)
{
    QPalette p = w->palette();
    const QVariantMap given = w->property(kGivenText).toMap();
    for (QPalette::ColorRole background : backgrounds) {
        p.setColor(background, c);
        // A shape or block shows no text: its line keeps its colour.
        const QPalette::ColorRole text = textOn(background);
        if (text == QPalette::NoRole || designedText(w, text) || isDecorative(w))
            continue;
        const QVariant wanted = given.value(roleKey(text));
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            p.setColor(group, text, readableOn(c, wanted.isValid() ? wanted.value<QColor>() : p.color(group, text)));
    }
    w->setPalette(p);
}

// The colour that a control's text stands on: its own background role; for the window colour
// of a control that fills no background of its own (a label), the colour of a coloured block
// behind it where there is one (an earlier sister that fills its background and holds the
// whole control).
QColor standsOn(const QWidget* w, QPalette::ColorGroup group, QPalette::ColorRole background)
{
    if (background == QPalette::Window && !w->autoFillBackground() && w->parentWidget()) {
        const QObjectList& sisters = w->parentWidget()->children();
        for (qsizetype i = sisters.indexOf(const_cast<QWidget*>(w)) - 1; i >= 0; --i) {
            const auto* s = qobject_cast<const QWidget*>(sisters[i]);
            if (s && !s->isWindow() && !s->isHidden() && s->autoFillBackground() &&
                s->geometry().contains(w->geometry()))
                return s->palette().color(group, QPalette::Window);
        }
    }
    return w->palette().color(group, background);
}

// Sets the text roles' colour for the enabled look, as it reads on the background that each
// is drawn on (readable) or as given (a design's own pair).
void setTextRoles(QWidget* w, const QColor& c, std::initializer_list<QPalette::ColorRole> roles, bool readable)
{
    QPalette p = w->palette();
    QVariantMap given = w->property(kGivenText).toMap();
    uint designed = w->property(kDesignedText).toUInt();
    for (QPalette::ColorRole role : roles) {
        const QPalette::ColorRole background = backgroundOf(role);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            p.setColor(group, role,
                       readable && background != QPalette::NoRole ? readableOn(standsOn(w, group, background), c) : c);
        given.insert(roleKey(role), c);
        designed = readable ? designed & ~(1u << role) : designed | (1u << role);
    }
    w->setPalette(p);
    w->setProperty(kGivenText, given);
    w->setProperty(kDesignedText, designed);
}

} // namespace

void setWindowColour(QWidget* w, const QColor& c)
{
    setBackgroundRoles(w, c, {QPalette::Window});
    w->setAutoFillBackground(true);
}

void setControlBackground(QWidget* w, const QColor& c)
{
    // A check box and an option button fill their background from the button colour, and a
    // drop-down list shows its text on its face: the colour goes there too, or they would
    // stand on the style's grey.
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) || qobject_cast<QComboBox*>(w))
        setBackgroundRoles(w, c, {QPalette::Window, QPalette::Base, QPalette::Button});
    else
        setBackgroundRoles(w, c, {QPalette::Window, QPalette::Base});
    w->setAutoFillBackground(true);
}

void setControlBase(QWidget* w, const QColor& c) { setBackgroundRoles(w, c, {QPalette::Base}); }

void setControlFace(QWidget* w, const QColor& c) { setBackgroundRoles(w, c, {QPalette::Button}); }

void setControlColours(QWidget* w, const QColor& back, const QColor& text)
{
    setControlBackground(w, back);
    setControlFace(w, back);
    if (text.isValid())
        setControlText(w, text);
}

void setControlText(QWidget* w, const QColor& c, std::initializer_list<QPalette::ColorRole> roles)
{
    setTextRoles(w, c, roles, !isDecorative(w));
}

void setDesignedText(QWidget* w, const QColor& c, std::initializer_list<QPalette::ColorRole> roles)
{
    setTextRoles(w, c, roles, false);
}

PathLabel::PathLabel(QWidget* parent) : QLabel(parent)
{
    setContentsMargins(4, 0, 4, 0);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void PathLabel::setPath(const QString& path)
{
    setText(path);
    setToolTip(path);
}

QString PathLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, std::max(0, contentsRect().width()));
}

void PathLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawFrame(&p);
    p.setPen(palette().color(foregroundRole()));
    p.drawText(contentsRect(), static_cast<int>(alignment()), shownText());
}

void setComboName(QComboBox* box, const QString& name)
{
    box->setAccessibleName(name);
    if (QLineEdit* edit = box->lineEdit())
        edit->setAccessibleName(name);
}

namespace {

// A control without text of its own is known to screen readers by the row's caption.
template <class W>
W* makeNamed(QWidget* parent, const QString& name, const QString& caption)
{
    auto* w = make<W>(parent, name);
    if (!caption.isEmpty())
        w->setAccessibleName(caption);
    return w;
}

QFrame* makeFrame(QWidget* parent, const QString& name, const QString& caption, QFrame::Shape shape,
                  QFrame::Shadow shadow)
{
    auto* f = makeNamed<QFrame>(parent, name, caption);
    f->setFrameShape(shape);
    f->setFrameShadow(shadow);
    return f;
}

QWidget* makeControl(ControlKind kind, QWidget* parent, const QString& name, const QString& caption)
{
    switch (kind) {
    case ControlKind::Label: {
        auto* w = make<QLabel>(parent, name);
        w->setText(caption);
        return w;
    }
    case ControlKind::Button: {
        auto* w = make<QPushButton>(parent, name);
        w->setText(caption);
        return w;
    }
    case ControlKind::HoverButton: {
        auto* w = new controls::VistaButton(parent, name);
        w->setObjectName(name);
        if (!caption.isEmpty())
            w->setCaption(caption);
        return w;
    }
    case ControlKind::CheckBox: {
        auto* w = make<QCheckBox>(parent, name);
        w->setText(caption);
        return w;
    }
    case ControlKind::Option: {
        auto* w = make<QRadioButton>(parent, name);
        w->setText(caption);
        return w;
    }
    case ControlKind::Text: {
        auto* w = make<QLineEdit>(parent, name);
        w->setText(caption);
        return w;
    }
    case ControlKind::TextArea: {
        auto* w = make<QPlainTextEdit>(parent, name);
        w->setPlainText(caption);
        return w;
    }
    case ControlKind::Combo:
        return makeNamed<QComboBox>(parent, name, caption);
    case ControlKind::EditCombo: {
        auto* w = makeNamed<QComboBox>(parent, name, caption);
        w->setEditable(true);
        if (!caption.isEmpty())
            setComboName(w, caption);
        return w;
    }
    case ControlKind::List: {
        auto* w = makeNamed<QListWidget>(parent, name, caption);
        keepSelectionReadable(w);
        return w;
    }
    case ControlKind::Frame:
        return makeNamed<QFrame>(parent, name, caption);
    case ControlKind::Group: {
        auto* w = make<QGroupBox>(parent, name);
        w->setTitle(caption);
        return w;
    }
    case ControlKind::Picture:
        return makeNamed<PictureBox>(parent, name, caption);
    case ControlKind::HScroll: {
        auto* w = makeNamed<QScrollBar>(parent, name, caption);
        w->setOrientation(Qt::Horizontal);
        return w;
    }
    case ControlKind::VScroll: {
        auto* w = makeNamed<QScrollBar>(parent, name, caption);
        w->setOrientation(Qt::Vertical);
        return w;
    }
    case ControlKind::Slider: {
        auto* w = makeNamed<QSlider>(parent, name, caption);
        w->setOrientation(Qt::Horizontal);
        return w;
    }
    case ControlKind::Spin:
        return makeNamed<QSpinBox>(parent, name, caption);
    case ControlKind::SunkenFrame:
        return makeFrame(parent, name, caption, QFrame::StyledPanel, QFrame::Sunken);
    case ControlKind::Shape: {
        // An outline only: the mouse goes through to what lies below; screen readers pass it by.
        auto* w = makeFrame(parent, name, QString(), QFrame::Box, QFrame::Plain);
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        setDecorative(w);
        return w;
    }
    case ControlKind::Block: {
        // Decoration behind other controls: not read out.
        auto* w = make<QLabel>(parent, name);
        setDecorative(w);
        return w;
    }
    case ControlKind::FolderList:
        return makeNamed<FolderList>(parent, name, caption);
    case ControlKind::PathLabel: {
        auto* w = make<PathLabel>(parent, name);
        w->setPath(caption);
        return w;
    }
    case ControlKind::ToolButton: {
        auto* w = makeNamed<QToolButton>(parent, name, caption);
        w->setAutoRaise(true);
        return w;
    }
    case ControlKind::ImageButton:
        return makeNamed<controls::ImageButton>(parent, name, caption);
    }
    return make<QWidget>(parent, name);
}

} // namespace

void Bind::checkBound(bool ok, QWidget* w)
{
    if (!ok)
        qFatal("layout row %s binds a member of another type than %s", qPrintable(w->objectName()),
               w->metaObject()->className());
}

FormControls buildLayout(QWidget* window, std::span<const LayoutRow> rows, Units units)
{
    return buildLayout(window, rows, units, Fill::Background);
}

FormControls buildLayout(QWidget* window, std::span<const LayoutRow> rows, Units units, Fill fill)
{
    FormControls made;
    for (const LayoutRow& row : rows) {
        const QString name = QString::fromUtf8(row.name);
        QWidget* parent = window;
        if (row.container) {
            parent = made[QString::fromUtf8(row.container)];
            Q_ASSERT_X(parent, "buildLayout", "a container comes before the controls it holds");
            if (!parent)
                parent = window;
        }
        QWidget* w = makeControl(row.kind, parent, name,
                                 row.caption ? QString::fromUtf8(row.caption) : QString());
        if (units == Units::Twips)
            placeTwips(w, row.left, row.top, row.width, row.height);
        else
            placePixels(w, row.left, row.top, row.width, row.height);
        if (row.colour.isValid()) {
            if (fill == Fill::BackgroundAndFaces)
                setControlColours(w, row.colour);
            else
                setControlBackground(w, row.colour);
        }
        if (row.member)
            row.member.assign(w);
        made.insert(name, w);
    }
    return made;
}

} // namespace lumivex
