#pragma once
// The transition effects of the slideshows: how a composed slide is brought onto the screen in
// steps.  Three layers, each usable on its own:
//   - transitionPlan: for an effect number and the slide's size, the steps with their paint
//     calls (pure arithmetic, no pictures);
//   - renderCall / TransitionPainter: paints calls onto a picture from the slide;
//   - runTransition: runs a plan on a picture box, pumping the window messages once a step.
// Used by the slideshow window of Lumivex and by the Slideshow player; it needs only the
// platform layer.
#include <QImage>
#include <QRect>
#include <QSize>

#include <cstddef>
#include <functional>
#include <vector>

namespace lumivex {

class PictureBox;

// The number of effects the slide timers draw from (1 to 44).  0, and every number outside
// 1 to 44, shows the whole slide at once.
inline constexpr int kTransitionEffectCount = 44;

// A rectangle as an anchor and a signed size: a negative width reaches left of x, a negative
// height upward from y.  Fractions are kept.
struct SlideRect {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
    bool operator==(const SlideRect&) const = default;
};

// One paint call: the source rectangle of the slide, scaled to fill the destination rectangle.
// The picture is mirrored on an axis where the two sizes have opposite signs.
struct PaintCall {
    SlideRect dst;
    SlideRect src;
    bool operator==(const PaintCall&) const = default;
    // Each destination pixel takes the slide pixel at the same place.
    bool identity() const { return dst == src; }
};

struct TransitionStep {
    int i = 0;                      // the step variable (j for the blinds 21 and 22)
    std::vector<PaintCall> calls;   // in painting order
};

struct TransitionPlan {
    std::vector<TransitionStep> steps;
    bool pumpBefore = false;        // the messages are pumped at the start of a step (38 to 40)
    bool completeAtEnd = false;     // after the last step the whole slide is shown (19, 30, 31)
    std::size_t callCount() const;
};

// The plan of an effect for a slide of W x H pixels.
TransitionPlan transitionPlan(int effect, int W, int H);

// The pixels a rectangle covers in a box of the given size: those whose centres lie inside it
// (left and top edges inclusive, right and bottom exclusive), clipped to the box.  A whole-number
// (x, y, w, h) with positive sizes covers columns x to x + w - 1 and rows y to y + h - 1.
QRect coveredPixels(const SlideRect& r, QSize box);

// Paints one call onto dest from the slide: every covered pixel (within `clip` when that is
// valid) takes the slide pixel under its centre, mapped through the two rectangles (nearest
// neighbour); a source position outside the slide takes the nearest edge pixel.  A call with an
// empty source paints nothing.  dest is Format_RGB32 (any other is left alone); a slide in
// another format is read through a 32-bit copy, so pass Format_RGB32 where speed counts.
void renderCall(QImage& dest, const QImage& slide, const PaintCall& call, const QRect& clip = QRect());

// Paints the steps of one plan in order.  When every call of the plan is a 1:1 copy, a call
// paints only the pixels that the same call of the step before did not cover (they hold the
// same slide pixels already); `incremental` false repaints every call whole.
class TransitionPainter {
public:
    explicit TransitionPainter(const TransitionPlan& plan, bool incremental = true);
    // Paints step k; returns the rectangle of the pixels it changed (empty when none).
    QRect paintStep(QImage& dest, const QImage& slide, std::size_t k);

private:
    const TransitionPlan& plan_;
    bool incremental_;
    std::vector<QRect> previous_;   // per call index: what that call covered in the step before
};

// What runs between the steps of an effect.
struct TransitionHooks {
    std::function<void()> pump;              // default: pumpMessages()
    std::function<bool()> running;           // asked after every pump; false ends the effect
    std::function<void(int step)> afterStep; // after step k (counted from 1) is painted
};

// Runs the effect on the box: its picture becomes a W x H picture of its background colour
// (W, H: the box's size in pixels) unless it holds one of that size already, then the steps
// are painted from the slide, each repainting only what changed.  Returns false when the show
// stopped (running() false, or the box was destroyed) before the effect finished.
bool runTransition(PictureBox& box, const QImage& slide, int effect, const TransitionHooks& hooks = {});

} // namespace lumivex
