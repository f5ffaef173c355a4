#include "controls/vistabutton.h"

#include "platform/mouse.h"

#include "controls/controlplatform.h"
#include "controls/surface.h"
#include "controls/vistaface.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace lumivex::controls {

namespace {

const QString kCaption = QStringLiteral("Caption");
const QString kForeColor = QStringLiteral("ForeColor");
const QString kFont = QStringLiteral("Font");
const QString kPicture = QStringLiteral("Picture");
const QString kPictures = QStringLiteral("Pictures");
const QString kUseMaskColor = QStringLiteral("UseMaskColor");
const QString kMaskColor = QStringLiteral("MaskColor");
const QString kEnabled = QStringLiteral("Enabled");
const QString kNoBackground = QStringLiteral("NoBackground");
const QString kBackColor = QStringLiteral("BackColor");
const QString kPictureOffset = QStringLiteral("PictureOffset");

constexpr int kSpace = 32;
constexpr int kHoverInterval = 10;

// The virtual-key code of a key; 0 for keys without one here.
int keyCode(const QKeyEvent* e)
{
    const int k = e->key();
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))
        return k;   // the same numbers as the ASCII capitals and digits
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Space: return kSpace;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

// Drop effects as the drag events count them: 1 copy, 2 move, 4 link.
int effectCode(Qt::DropActions actions)
{
    int code = 0;
    if (actions & Qt::CopyAction)
        code |= 1;
    if (actions & Qt::MoveAction)
        code |= 2;
    if (actions & Qt::LinkAction)
        code |= 4;
    return code;
}

Qt::DropAction dropActionOf(int effect)
{
    if (effect & 2)
        return Qt::MoveAction;
    if (effect & 1)
        return Qt::CopyAction;
    if (effect & 4)
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}

} // namespace

const QStringList& VistaButton::propertyKeys()
{
    static const QStringList keys = {kCaption,   kForeColor, kFont,         kPicture,   kPictures,     kUseMaskColor,
                                     kMaskColor, kEnabled,   kNoBackground, kBackColor, kPictureOffset};
    return keys;
}

VistaButton::VistaButton(QWidget* parent, const QString& name)
    : QAbstractButton(parent), backColor_(kButtonFaceColor)
{
    initialize();
    if (!name.isEmpty())
        setObjectName(name);
    initProperties(name);
}

VistaButton::VistaButton(const PropertyBag& persisted, QWidget* parent, const QString& name)
    : QAbstractButton(parent), backColor_(kButtonFaceColor)
{
    initialize();
    if (!name.isEmpty())
        setObjectName(name);
    readProperties(persisted);
}

VistaButton::~VistaButton() = default;

void VistaButton::initialize()
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont f = font();
    f.setPointSizeF(8.25);
    setFont(f);
    state_ = kStateNormal;
    pressed_ = false;
    // Activations from outside (accessibility, click()) arrive as Qt's clicked().
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (enabled_)
            emit Click();
    });
}

void VistaButton::initProperties(const QString& hostName)
{
    reading_ = true;
    foreColor_ = 0;
    setText(hostName);
    QFont f = font();
    f.setFamily(QStringLiteral("Arial"));
    setFont(f);
    pictures_ = 2;
    useMaskColor_ = true;
    maskColor_ = 0x00FF00;
    enabled_ = true;
    QWidget::setEnabled(true);
    reading_ = false;
    applyEnabled();
}

void VistaButton::readProperties(const PropertyBag& bag)
{
    reading_ = true;
    setText(bag.read(kCaption, QString()).toString());
    foreColor_ = bag.read(kForeColor, 0).toInt();
    setFont(bag.read(kFont, font()).value<QFont>());
    picture_ = bag.read(kPicture, QImage()).value<QImage>();
    pictures_ = static_cast<qint16>(bag.read(kPictures, 0).toInt());
    useMaskColor_ = bag.read(kUseMaskColor, false).toBool();
    maskColor_ = bag.read(kMaskColor, 0).toInt();
    const bool enabled = bag.read(kEnabled, false).toBool();
    noBackground_ = bag.read(kNoBackground, false).toBool();
    backColor_ = bag.read(kBackColor, kButtonFaceColor).toInt();
    pictureOffset_ = static_cast<qint16>(bag.read(kPictureOffset, 0).toInt());

    preparedPicture_ = measurePicture(picture_);
    enabled_ = enabled;
    QWidget::setEnabled(enabled);
    if (!enabled)
        state_ = kStateDisabled;
    syncTabStop();
    reading_ = false;
    redraw();
}

void VistaButton::writeProperties(PropertyBag& bag) const
{
    bag.write(kCaption, text());
    bag.write(kForeColor, foreColor_);
    bag.write(kFont, font());
    bag.write(kPicture, picture_);
    bag.write(kPictures, QVariant::fromValue<qint16>(pictures_));
    bag.write(kUseMaskColor, useMaskColor_);
    bag.write(kMaskColor, maskColor_);
    bag.write(kEnabled, enabled_);
    bag.write(kNoBackground, noBackground_);
    bag.write(kBackColor, backColor_);
    bag.write(kPictureOffset, QVariant::fromValue<qint16>(pictureOffset_));
}

// ---- Properties ------------------------------------------------------------------------

void VistaButton::setCaption(const QString& caption)
{
    setText(caption);
    redraw();
}

void VistaButton::setBackColor(int color)
{
    backColor_ = color;
    redraw();
}

void VistaButton::setNoBackground(bool on)
{
    noBackground_ = on;
    redraw();
}

void VistaButton::setMaskColor(int color)
{
    maskColor_ = color;
    redraw();
}

void VistaButton::setUseMaskColor(bool on)
{
    useMaskColor_ = on;
    redraw();
}

void VistaButton::setPictures(int frames)
{
    pictures_ = static_cast<qint16>(std::clamp(frames, 1, 2));
    redraw();
}

void VistaButton::setPicture(const QImage& picture)
{
    picture_ = picture;
    preparedPicture_ = measurePicture(picture_);
    redraw();
}

void VistaButton::setForeColor(int color)
{
    foreColor_ = color;
    redraw();
}

bool VistaButton::tabStop() const { return (focusPolicy() & Qt::TabFocus) != 0; }

void VistaButton::setTabStop(bool on) { setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); }

QSize VistaButton::sizeHint() const { return {75, 22}; }

// ---- Drawing ---------------------------------------------------------------------------

void VistaButton::drawFace()
{
    if (face_.size() != size())
        face_ = makeFaceBuffer(width(), height());
    FaceInput in;
    in.state = state_;
    in.backColor = resolveColor(backColor_);
    in.noBackground = noBackground_;
    in.enabled = enabled_;
    in.pressed = pressed_;
    in.foreColor = resolveColor(foreColor_);
    in.caption = text();
    in.font = font();
    in.picture = preparedPicture_;
    in.pictures = pictures_;
    in.useMaskColor = useMaskColor_;
    in.maskColor = maskColor_;
    in.pictureOffset = pictureOffset_;
    drawButtonFace(face_, in);
    drawnCaption_ = text();
}

void VistaButton::redraw()
{
    if (reading_)
        return;
    drawFace();
    if (width() != lastWidth_ || height() != lastHeight_) {
        applyRoundedRegion();
        lastWidth_ = width();
        lastHeight_ = height();
    }
    update();
}

void VistaButton::applyRoundedRegion() { setMask(roundedButtonOutline(width(), height())); }

void VistaButton::paintEvent(QPaintEvent*)
{
    // A caption set through QAbstractButton::setText reaches the face here.
    if (drawnCaption_ != text() || face_.size() != size())
        drawFace();
    QPainter p(this);
    p.drawImage(0, 0, face_);
}

void VistaButton::resizeEvent(QResizeEvent*) { redraw(); }

void VistaButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        const bool enabled = !testAttribute(Qt::WA_ForceDisabled);
        if (enabled != enabled_ && !reading_) {
            enabled_ = enabled;
            applyEnabled();
        }
    } else if (event->type() == QEvent::FontChange) {
        redraw();
    }
    QAbstractButton::changeEvent(event);
}

// ---- Look and state --------------------------------------------------------------------

bool VistaButton::setVisualState(int state)
{
    if (state == state_)
        return false;
    state_ = state;
    redraw();
    return true;
}

bool VistaButton::isMouseOver() const
{
    const ControlPlatform& platform = controlPlatform();
    return platform.widgetAt(platform.pointerPosition()) == this;
}

void VistaButton::applyEnabled()
{
    state_ = enabled_ ? kStateNormal : kStateDisabled;
    syncTabStop();
    redraw();
}

void VistaButton::syncTabStop()
{
    if (enabled_) {
        if (tabStopSaved_ && tabStop() != savedTabStop_)
            setTabStop(savedTabStop_);
    } else if (tabStop()) {
        savedTabStop_ = true;
        setTabStop(false);
        tabStopSaved_ = true;
    }
}

bool VistaButton::inside(float x, float y) const { return x >= 0 && x < width() && y >= 0 && y < height(); }

// ---- Hover tracking --------------------------------------------------------------------

void VistaButton::startHoverTimer()
{
    if (hoverTimer_)
        return;
    hoverTimer_ = controlPlatform().addTimer(this, QStringLiteral("Hover"), kHoverInterval, [this] { hoverTick(); });
}

void VistaButton::hoverTick()
{
    if (!isMouseOver())
        stopHoverTimer();
}

void VistaButton::stopHoverTimer()
{
    if (!hoverTimer_)
        return;
    std::unique_ptr<ChildTimer> timer = std::move(hoverTimer_);
    timer.reset();
    if (enabled_ && !pressed_)
        setVisualState(focus_ ? kStateFocused : kStateNormal);
    emit MouseOut();
}

// ---- Input -----------------------------------------------------------------------------

void VistaButton::buttonDown(int button, int shift, float x, float y)
{
    if (!enabled_)
        return;
    emit MouseDown(button, shift, x, y);
    pressed_ = true;
    setVisualState(kStatePressed);
    repaint();
}

void VistaButton::buttonUp(int button, int shift, float x, float y)
{
    if (!enabled_)
        return;
    emit MouseUp(button, shift, x, y);
    pressed_ = false;
    if (inside(x, y))
        setVisualState(kStateHover);
    else
        setVisualState(focus_ ? kStateFocused : kStateNormal);
}

void VistaButton::mousePressEvent(QMouseEvent* event)
{
    if (!enabled_)
        return;
    clickButtons_ |= event->button();
    buttonDown(buttonCode(event->button()), shiftCode(event->modifiers()), float(event->position().x()),
               float(event->position().y()));
}

void VistaButton::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void VistaButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!enabled_)
        return;
    int button = buttonCode(event->buttons());
    int shift = shiftCode(event->modifiers());
    float x = float(event->position().x());
    float y = float(event->position().y());
    emit MouseMove(button, shift, x, y);
    if (inside(x, y)) {
        emit MouseIn();
        if (setVisualState(pressed_ ? kStatePressed : kStateHover))
            startHoverTimer();
    } else {
        // Only while the button holds the mouse after a press.
        setVisualState(kStateHover);
    }
}

void VistaButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!enabled_)
        return;
    const float x = float(event->position().x());
    const float y = float(event->position().y());
    const bool click = (clickButtons_ & event->button()) && inside(x, y) &&
                       (mask().isEmpty() || mask().contains(event->position().toPoint()));
    clickButtons_ &= ~event->button();
    buttonUp(buttonCode(event->button()), shiftCode(event->modifiers()), x, y);
    if (click && enabled_)
        emit Click();
}

void VistaButton::keyPressEvent(QKeyEvent* event)
{
    int code = keyCode(event);
    int shift = shiftCode(event->modifiers());
    if (code == kSpace)
        buttonDown(0, 0, 0, 0);
    if (enabled_)
        emit KeyDown(code, shift);
    const QString typed = event->text();
    if (enabled_ && !typed.isEmpty()) {
        const char16_t c = typed.at(0).unicode();
        int ascii = c <= 0xFF ? int(c) : int('?');
        emit KeyPress(ascii);
    }
    if (code == kSpace)
        event->accept();
    else
        event->ignore();
}

void VistaButton::keyReleaseEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat()) {   // a held key repeats only its key-down
        event->accept();
        return;
    }
    int code = keyCode(event);
    int shift = shiftCode(event->modifiers());
    if (code == kSpace) {
        buttonUp(0, 0, isMouseOver() ? 0.0f : -1.0f, 0);
        if (!enabled_)
            return;
        emit Click();
    }
    if (enabled_)
        emit KeyUp(code, shift);
    if (code == kSpace)
        event->accept();
    else
        event->ignore();
}

void VistaButton::focusInEvent(QFocusEvent* event)
{
    // Switching back to the window does not move the focus inside it; the first focus that a
    // newly shown window gives the button does count.
    if (event->reason() != Qt::ActiveWindowFocusReason || !focus_) {
        focus_ = true;
        if (!isMouseOver() && enabled_ && !pressed_)
            setVisualState(kStateFocused);
    }
    QWidget::focusInEvent(event);
}

void VistaButton::focusOutEvent(QFocusEvent* event)
{
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        focus_ = false;
        if (!isMouseOver() && enabled_)
            setVisualState(kStateNormal);
    }
    QWidget::focusOutEvent(event);
}

// ---- Drag and drop (with setAcceptDrops) ------------------------------------------------

void VistaButton::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void VistaButton::dragMoveEvent(QDragMoveEvent* event)
{
    if (!enabled_) {
        event->ignore();
        return;
    }
    int effect = effectCode(event->possibleActions());
    int button = buttonCode(event->buttons());
    int shift = shiftCode(event->modifiers());
    float x = float(event->position().x());
    float y = float(event->position().y());
    int state = event->type() == QEvent::DragEnter ? 0 : 2;   // 0 enter, 1 leave, 2 over
    emit OLEDragOver(event->mimeData(), effect, button, shift, x, y, state);
    const Qt::DropAction action = dropActionOf(effect);
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void VistaButton::dragLeaveEvent(QDragLeaveEvent* event)
{
    if (enabled_) {
        int effect = 0, button = 0, shift = 0, state = 1;
        float x = 0, y = 0;
        emit OLEDragOver(nullptr, effect, button, shift, x, y, state);
    }
    event->accept();
}

void VistaButton::dropEvent(QDropEvent* event)
{
    if (!enabled_) {
        event->ignore();
        return;
    }
    int effect = effectCode(event->possibleActions());
    int button = buttonCode(event->buttons());
    int shift = shiftCode(event->modifiers());
    float x = float(event->position().x());
    float y = float(event->position().y());
    emit OLEDragDrop(event->mimeData(), effect, button, shift, x, y);
    const Qt::DropAction action = dropActionOf(effect);
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void onClick(QAbstractButton* button, QObject* context, std::function<void()> handler)
{
    if (auto* v = qobject_cast<VistaButton*>(button))
        QObject::connect(v, &VistaButton::Click, context, std::move(handler));
    else
        QObject::connect(button, &QAbstractButton::clicked, context, std::move(handler));
}

} // namespace lumivex::controls
