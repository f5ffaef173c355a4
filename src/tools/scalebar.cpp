#include "tools/scalebar.h"

#include <QKeyEvent>
#include <QScrollBar>

namespace lumivex {
namespace {

using Action = QAbstractSlider::SliderAction;

// Qt's arrows and page clicks raise their actions by place, as on a bar whose minimum is
// drawn at its left end: the right arrow "adds" also on a bar drawn the other way round.  This
// bar's minimum lies at its right end, so each of those actions is carried out turned round.
// Its keys are made to raise the action of the place they point to in the same way (Qt picks a
// key's action from the inverted-controls setting, not from the screen).  The wheel is Qt's
// own: with the controls not inverted, a turn towards the user lowers the value, which on this
// bar is a move to the right.
class ScaleBarInput final : public QObject {
public:
    explicit ScaleBarInput(QScrollBar* bar) : QObject(bar), bar_(bar)
    {
        bar->installEventFilter(this);
        connect(bar, &QAbstractSlider::actionTriggered, this, [this](int action) { turnRound(action); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != bar_ || e->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(e);
        const Action action = towards(key->key());
        if (action == QAbstractSlider::SliderNoAction)
            return false;
        bar_->triggerAction(action);
        key->accept();
        return true;
    }

private:
    // The action of a key as on a bar whose minimum is drawn at its left end: towards the end
    // the key points to (the windows are laid out left to right).
    static Action towards(int key)
    {
        switch (key) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            return QAbstractSlider::SliderSingleStepAdd;
        case Qt::Key_Left:
        case Qt::Key_Up:
            return QAbstractSlider::SliderSingleStepSub;
        case Qt::Key_PageDown:
            return QAbstractSlider::SliderPageStepAdd;
        case Qt::Key_PageUp:
            return QAbstractSlider::SliderPageStepSub;
        case Qt::Key_End:
            return QAbstractSlider::SliderToMaximum;
        case Qt::Key_Home:
            return QAbstractSlider::SliderToMinimum;
        default:
            return QAbstractSlider::SliderNoAction;
        }
    }

    // Called after Qt has moved the slider position for the action and before it becomes the
    // value: the position is put where the action leads on this bar.
    void turnRound(int action)
    {
        const int v = bar_->value();
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            bar_->setSliderPosition(v - bar_->singleStep());
            break;
        case QAbstractSlider::SliderSingleStepSub:
            bar_->setSliderPosition(v + bar_->singleStep());
            break;
        case QAbstractSlider::SliderPageStepAdd:
            bar_->setSliderPosition(v - bar_->pageStep());
            break;
        case QAbstractSlider::SliderPageStepSub:
            bar_->setSliderPosition(v + bar_->pageStep());
            break;
        case QAbstractSlider::SliderToMinimum:
            bar_->setSliderPosition(bar_->maximum());
            break;
        case QAbstractSlider::SliderToMaximum:
            bar_->setSliderPosition(bar_->minimum());
            break;
        default:
            break; // a drag or a wheel turn: already where the pointer or the wheel put it
        }
    }

    QScrollBar* bar_;
};

} // namespace

void setUpScaleBar(QScrollBar* bar, int leftEnd, int rightEnd, int value)
{
    bar->setRange(rightEnd, leftEnd);
    bar->setInvertedAppearance(true);
    bar->setInvertedControls(false);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setValue(value);
    bar->setFocusPolicy(Qt::StrongFocus);
    new ScaleBarInput(bar);
}

} // namespace lumivex
