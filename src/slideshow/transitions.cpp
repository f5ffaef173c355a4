#include "slideshow/transitions.h"

#include "platform/picturebox.h"
#include "platform/pump.h"
#include "platform/vb.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace lumivex {
namespace {

SlideRect R(double x, double y, double w, double h) { return {x, y, w, h}; }

// A call whose source is the destination itself (the slide at its own scale and place).
PaintCall same(const SlideRect& r) { return {r, r}; }

// The loop a, b, s: one step for each i = a, a + s, ... not greater than b.
template <class Calls>
void loop(TransitionPlan& plan, int a, int b, int s, Calls calls)
{
    for (std::int64_t i = a; i <= b; i += s) {
        TransitionStep step;
        step.i = static_cast<int>(i);
        calls(static_cast<double>(i), step.calls);
        plan.steps.push_back(std::move(step));
    }
}

// The blinds of effects 21 and 22: j = 1 to 400, inside each step the slats i = 0 to n.
template <class Slat>
void blinds(TransitionPlan& plan, int n, Slat slat)
{
    constexpr int kPitch = 400;   // S
    for (int j = 1; j <= 400; ++j) {
        TransitionStep step;
        step.i = j;
        for (int i = 0; i <= n; ++i)
            step.calls.push_back(slat(static_cast<double>(kPitch * i), static_cast<double>(j)));
        plan.steps.push_back(std::move(step));
    }
}

// The pixel range [first, end) whose centres lie in [lo, hi), clipped to [0, size).
void coveredRange(double lo, double hi, int size, int& first, int& end)
{
    // Clamp before converting, so that a huge or broken value cannot overflow.
    auto edge = [size](double v) {
        const double c = std::ceil(v - 0.5);
        if (!(c > 0))
            return 0;   // also NaN
        return c >= size ? size : static_cast<int>(c);
    };
    first = edge(lo);
    end = edge(hi);
    if (end < first)
        end = first;
}

// a without b, as at most four rectangles.
int subtractRect(const QRect& a, const QRect& b, QRect out[4])
{
    const QRect overlap = a & b;
    if (overlap.isEmpty()) {
        out[0] = a;
        return 1;
    }
    int n = 0;
    if (overlap.top() > a.top())
        out[n++] = QRect(QPoint(a.left(), a.top()), QPoint(a.right(), overlap.top() - 1));
    if (overlap.bottom() < a.bottom())
        out[n++] = QRect(QPoint(a.left(), overlap.bottom() + 1), QPoint(a.right(), a.bottom()));
    if (overlap.left() > a.left())
        out[n++] = QRect(QPoint(a.left(), overlap.top()), QPoint(overlap.left() - 1, overlap.bottom()));
    if (overlap.right() < a.right())
        out[n++] = QRect(QPoint(overlap.right() + 1, overlap.top()), QPoint(a.right(), overlap.bottom()));
    return n;
}

// The slide pixel index under a destination pixel centre, clamped into the slide.
inline int sourceIndex(double srcAnchor, double scale, double dstAnchor, int pixel, int size)
{
    const double s = std::floor(srcAnchor + ((pixel + 0.5) - dstAnchor) * scale);
    if (!(s > 0))
        return 0;
    return s >= size ? size - 1 : static_cast<int>(s);
}

// out[k] = in[col[k]] for k < n.  The picture is larger than the caches, so whole groups of four
// pixels are written past them (as memcpy does with large copies), which saves reading each
// destination line in before it is overwritten.
inline void gatherRow(QRgb* __restrict out, const QRgb* __restrict in, const int* __restrict col, int n)
{
    int k = 0;
#ifdef __SSE2__
    for (; k < n && (reinterpret_cast<std::uintptr_t>(out + k) & 15) != 0; ++k)
        out[k] = in[col[k]];
    for (; k + 4 <= n; k += 4) {
        const __m128i v = _mm_setr_epi32(static_cast<int>(in[col[k]]), static_cast<int>(in[col[k + 1]]),
                                         static_cast<int>(in[col[k + 2]]), static_cast<int>(in[col[k + 3]]));
        _mm_stream_si128(reinterpret_cast<__m128i*>(out + k), v);
    }
#endif
    for (; k < n; ++k)
        out[k] = in[col[k]];
}

} // namespace

std::size_t TransitionPlan::callCount() const
{
    std::size_t n = 0;
    for (const TransitionStep& s : steps)
        n += s.calls.size();
    return n;
}

TransitionPlan transitionPlan(int effect, int W, int H)
{
    TransitionPlan p;
    const double w = W, h = H;
    const double hw = w / 2, hh = h / 2, qw = w / 4;   // exact anchors and sizes
    const int w2 = roundHalfEven(w / 2), h2 = roundHalfEven(h / 2);   // rounded loop ends
    // r = H / W in single precision; r * i is that value times i in double.
    const float r = W != 0 ? static_cast<float>(h / w) : 0.0f;
    const double rf = r;
    using Calls = std::vector<PaintCall>;

    switch (effect) {
    case 1:
        loop(p, 8, W, 4, [&](double i, Calls& c) { c.push_back(same(R(0, 0, i, h))); });
        break;
    case 2:
        loop(p, 8, H, 25, [&](double i, Calls& c) { c.push_back({R(0, 0, w, i), R(0, 0, w, h)}); });
        break;
    case 3:
        loop(p, 8, H, 25, [&](double i, Calls& c) { c.push_back({R(0, h, w, -i), R(0, h, w, -h)}); });
        break;
    case 4:
        loop(p, 8, h2, 10, [&](double i, Calls& c) {
            c.push_back({R(0, hh, w, i), R(0, hh, w, hh)});
            c.push_back({R(0, hh, w, -i), R(0, hh, w, -hh)});
        });
        break;
    case 5:
        loop(p, 8, W, 25, [&](double i, Calls& c) { c.push_back({R(0, 0, w, h), R(0, 0, i, h)}); });
        break;
    case 6:
        loop(p, 8, W, 25, [&](double i, Calls& c) { c.push_back({R(w, 0, -w, h), R(w, 0, -i, h)}); });
        break;
    case 7:
        loop(p, 8, w2, 10, [&](double i, Calls& c) {
            c.push_back({R(hw, 0, hw, h), R(hw, 0, i, h)});
            c.push_back({R(hw, 0, -hw, h), R(hw, 0, -i, h)});
        });
        break;
    case 8:
        loop(p, 8, H, 25, [&](double i, Calls& c) { c.push_back({R(0, 0, w, h), R(0, 0, w, i)}); });
        break;
    case 9:
        loop(p, 8, H, 25, [&](double i, Calls& c) { c.push_back({R(0, h, w, -h), R(0, h, w, -i)}); });
        break;
    case 10:
        loop(p, 8, h2, 10, [&](double i, Calls& c) {
            c.push_back({R(0, hh, w, hh), R(0, hh, w, i)});
            c.push_back({R(0, hh, w, -hh), R(0, hh, w, -i)});
        });
        break;
    case 11:
        loop(p, 8, W, 4, [&](double i, Calls& c) {
            c.push_back(same(R(0, 0, i, h)));
            c.push_back(same(R(0, 0, w, rf * i)));
            c.push_back(same(R(0, 0, i, rf * i)));
        });
        break;
    case 12:
        loop(p, 8, W, 6, [&](double i, Calls& c) { c.push_back(same(R(w, 0, -i, h))); });
        break;
    case 13:
        loop(p, 8, W, 8, [&](double i, Calls& c) {
            c.push_back(same(R(0, 0, i, h)));
            c.push_back(same(R(0, h, w, -rf * i)));
        });
        break;
    case 14:
        loop(p, 8, W, 8, [&](double i, Calls& c) {
            c.push_back(same(R(w, 0, -i, h)));
            c.push_back(same(R(0, 0, w, rf * i)));
        });
        break;
    case 15:
        loop(p, 8, W, 8, [&](double i, Calls& c) {
            c.push_back(same(R(w, 0, -i, h)));
            c.push_back(same(R(0, h, w, -rf * i)));
        });
        break;
    case 16:
        loop(p, 8, w2, 4, [&](double i, Calls& c) {
            c.push_back(same(R(hw, 0, i, h)));
            c.push_back(same(R(hw, 0, -i, h)));
            c.push_back(same(R(0, hh, w, rf * i)));
            c.push_back(same(R(0, hh, w, -rf * i)));
        });
        break;
    case 17:
        loop(p, 8, w2, 4, [&](double i, Calls& c) {
            c.push_back(same(R(0, 0, i, h)));
            c.push_back(same(R(w, 0, -i, h)));
            c.push_back(same(R(0, 0, w, rf * i)));
            c.push_back(same(R(0, h, w, -rf * i)));
        });
        break;
    case 18:
        loop(p, 8, w2, 4, [&](double i, Calls& c) {
            c.push_back(same(R(hw, hh, i, rf * i)));
            c.push_back(same(R(hw, hh, i, -rf * i)));
            c.push_back(same(R(hw, hh, -i, rf * i)));
            c.push_back(same(R(hw, hh, -i, -rf * i)));
        });
        break;
    case 19:
        loop(p, 8, w2, 4, [&](double i, Calls& c) {
            c.push_back(same(R(0, 0, i, rf * i)));
            c.push_back(same(R(0, h, i, -rf * i)));
            c.push_back(same(R(w, 0, -i, rf * i)));
            c.push_back(same(R(w, h, -i, -rf * i)));
        });
        p.completeAtEnd = true;
        break;
    case 20:
        loop(p, 8, H, 4, [&](double i, Calls& c) {
            c.push_back(same(R(0, 0, qw, i)));
            c.push_back(same(R(qw, h, qw, -i)));
            c.push_back(same(R(hw - 2, 0, qw, i)));
            c.push_back(same(R(3 * w / 4 - 12, h, qw, -i)));
        });
        break;
    case 21:
        blinds(p, roundHalfEven(w / 400), [&](double x, double j) { return same(R(x, 0, j, h)); });
        break;
    case 22:
        blinds(p, roundHalfEven(h / 400), [&](double y, double j) { return same(R(0, y, w, j)); });
        break;
    case 23:
        loop(p, 8, H, 4, [&](double i, Calls& c) { c.push_back(same(R(0, 0, w, i))); });
        break;
    case 24:
        loop(p, 8, H, 8, [&](double i, Calls& c) { c.push_back(same(R(0, h, w, -i))); });
        break;
    case 25:
        loop(p, 8, h2, 4, [&](double i, Calls& c) {
            c.push_back(same(R(0, hh, w, i)));
            c.push_back(same(R(0, hh, w, -i)));
        });
        break;
    case 26:
        loop(p, 8, W, 25, [&](double i, Calls& c) { c.push_back({R(0, 0, i, h), R(0, 0, w, h)}); });
        break;
    case 27:
        loop(p, 8, W, 25, [&](double i, Calls& c) { c.push_back({R(w, 0, -i, h), R(w, 0, -w, h)}); });
        break;
    case 28:
        loop(p, 8, w2, 10, [&](double i, Calls& c) {
            c.push_back({R(hw, 0, i, h), R(hw, 0, hw, h)});
            c.push_back({R(hw, 0, -i, h), R(hw, 0, -hw, h)});
        });
        break;
    case 29:
        loop(p, 8, w2, 4, [&](double i, Calls& c) {
            c.push_back(same(R(hw, 0, i, h)));
            c.push_back(same(R(hw, 0, -i, h)));
        });
        break;
    case 30:
        loop(p, 8, w2, 4, [&](double i, Calls& c) {
            c.push_back(same(R(0, 0, i, h)));
            c.push_back(same(R(w, 0, -i, h)));
        });
        p.completeAtEnd = true;
        break;
    case 31:
        loop(p, 8, h2, 4, [&](double i, Calls& c) {
            c.push_back(same(R(0, 0, w, i)));
            c.push_back(same(R(0, h, w, -i)));
        });
        p.completeAtEnd = true;
        break;
    case 32:
        loop(p, 8, W, 4, [&](double i, Calls& c) { c.push_back(same(R(0, 0, i, rf * i))); });
        break;
    case 33:
        loop(p, 8, W, 8, [&](double i, Calls& c) { c.push_back(same(R(w, 0, -i, rf * i))); });
        break;
    case 34:
        loop(p, 8, W, 8, [&](double i, Calls& c) { c.push_back(same(R(0, h, i, -rf * i))); });
        break;
    case 35:
        loop(p, 8, W, 8, [&](double i, Calls& c) { c.push_back(same(R(w, h, -i, -rf * i))); });
        break;
    case 36:
        loop(p, 8, W, 12, [&](double i, Calls& c) { c.push_back({R(0, 0, i, rf * i), R(0, 0, w, h)}); });
        break;
    case 37:
        loop(p, 8, w2, 10, [&](double i, Calls& c) {
            c.push_back({R(hw, hh, i, rf * i), R(hw, hh, hw, hh)});
            c.push_back({R(hw, hh, i, -rf * i), R(hw, hh, hw, -hh)});
            c.push_back({R(hw, hh, -i, rf * i), R(hw, hh, -hw, hh)});
            c.push_back({R(hw, hh, -i, -rf * i), R(hw, hh, -hw, -hh)});
        });
        break;
    case 38:
        loop(p, 8, W, 20, [&](double i, Calls& c) { c.push_back({R(w, h, -w, -h), R(w, h, -i, -rf * i)}); });
        p.pumpBefore = true;
        break;
    case 39:
        loop(p, 8, W, 20, [&](double i, Calls& c) { c.push_back({R(w, 0, -w, h), R(w, 0, -i, rf * i)}); });
        p.pumpBefore = true;
        break;
    case 40:
        loop(p, 8, W, 20, [&](double i, Calls& c) { c.push_back({R(0, h, w, -h), R(0, h, i, -rf * i)}); });
        p.pumpBefore = true;
        break;
    case 41:
        loop(p, 8, W, 12, [&](double i, Calls& c) { c.push_back({R(0, 0, w, h), R(0, 0, i, rf * i)}); });
        break;
    case 42:
        loop(p, 8, W, 12, [&](double i, Calls& c) { c.push_back({R(w, h, -i, -rf * i), R(w, h, -w, -h)}); });
        break;
    case 43:
        loop(p, 8, W, 12, [&](double i, Calls& c) { c.push_back({R(w, 0, -i, rf * i), R(w, 0, -w, h)}); });
        break;
    case 44:
        loop(p, 8, W, 12, [&](double i, Calls& c) { c.push_back({R(0, h, i, -rf * i), R(0, h, w, -h)}); });
        break;
    default: {
        // 0 and every other number: the whole slide at once.
        TransitionStep step;
        step.calls.push_back(same(R(0, 0, w, h)));
        p.steps.push_back(std::move(step));
        break;
    }
    }
    return p;
}

QRect coveredPixels(const SlideRect& r, QSize box)
{
    int x0, x1, y0, y1;
    coveredRange(std::min(r.x, r.x + r.w), std::max(r.x, r.x + r.w), box.width(), x0, x1);
    coveredRange(std::min(r.y, r.y + r.h), std::max(r.y, r.y + r.h), box.height(), y0, y1);
    if (x1 <= x0 || y1 <= y0)
        return QRect();
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

void renderCall(QImage& dest, const QImage& slide, const PaintCall& call, const QRect& clip)
{
    if (slide.isNull() || dest.isNull() || call.src.w == 0 || call.src.h == 0)
        return;
    QRect area = coveredPixels(call.dst, dest.size());
    if (clip.isValid())
        area &= clip;
    if (area.isEmpty())
        return;
    if (dest.format() != QImage::Format_RGB32)
        return;   // pictures of the show are 32-bit; nothing else is painted into
    if (slide.format() != QImage::Format_RGB32) {
        renderCall(dest, slide.convertToFormat(QImage::Format_RGB32), call, clip);
        return;
    }

    const double scaleX = call.src.w / call.dst.w;
    const double scaleY = call.src.h / call.dst.h;
    const int sw = slide.width(), sh = slide.height();

    // The source column of every destination column, built once for the call.
    const int n = area.width();
    thread_local std::vector<int> columns;
    columns.resize(static_cast<std::size_t>(n));
    bool contiguous = true;
    for (int k = 0; k < n; ++k) {
        columns[k] = sourceIndex(call.src.x, scaleX, call.dst.x, area.left() + k, sw);
        contiguous = contiguous && columns[k] == columns[0] + k;
    }
    const int* col = columns.data();
    const std::size_t rowBytes = static_cast<std::size_t>(n) * sizeof(QRgb);

    // Row by row: a row at the slide's own scale is one copy, any other is gathered through the
    // column table.  A slide row that a stretch repeats is read again from the slide, which the
    // caches still hold, rather than from the row just written past them.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* out = reinterpret_cast<QRgb*>(dest.scanLine(y)) + area.left();
        const QRgb* in = reinterpret_cast<const QRgb*>(slide.constScanLine(sourceIndex(call.src.y, scaleY, call.dst.y, y, sh)));
        if (contiguous)
            std::memcpy(out, in + col[0], rowBytes);
        else
            gatherRow(out, in, col, n);
    }
#ifdef __SSE2__
    _mm_sfence();   // the streamed pixels are in place before anything reads the picture
#endif
}

TransitionPainter::TransitionPainter(const TransitionPlan& plan, bool incremental) : plan_(plan), incremental_(incremental)
{
    for (const TransitionStep& s : plan_.steps)
        for (const PaintCall& c : s.calls)
            incremental_ = incremental_ && c.identity();
}

QRect TransitionPainter::paintStep(QImage& dest, const QImage& slide, std::size_t k)
{
    QRect changed;
    if (k >= plan_.steps.size())
        return changed;
    const std::vector<PaintCall>& calls = plan_.steps[k].calls;
    if (previous_.size() < calls.size())
        previous_.resize(calls.size());
    for (std::size_t c = 0; c < calls.size(); ++c) {
        const PaintCall& call = calls[c];
        if (call.src.w == 0 || call.src.h == 0)
            continue;
        const QRect covered = coveredPixels(call.dst, dest.size());
        if (covered.isEmpty())
            continue;
        if (incremental_ && !previous_[c].isEmpty()) {
            QRect parts[4];
            const int count = subtractRect(covered, previous_[c], parts);
            for (int p = 0; p < count; ++p) {
                renderCall(dest, slide, call, parts[p]);
                changed |= parts[p];
            }
        } else {
            renderCall(dest, slide, call);
            changed |= covered;
        }
        previous_[c] = covered;
    }
    return changed;
}

bool runTransition(PictureBox& box, const QImage& slide, int effect, const TransitionHooks& hooks)
{
    QPointer<PictureBox> alive(&box);
    const int W = box.width(), H = box.height();
    const TransitionPlan plan = transitionPlan(effect, W, H);
    const QImage source = slide.format() == QImage::Format_RGB32 ? slide : slide.convertToFormat(QImage::Format_RGB32);

    if (box.image().size() != QSize(W, H) || box.image().format() != QImage::Format_RGB32) {
        QImage blank(W, H, QImage::Format_RGB32);
        blank.fill(box.background());
        box.setImage(blank);
    }

    auto pumpAndCheck = [&] {
        if (hooks.pump)
            hooks.pump();
        else
            pumpMessages();
        return !alive.isNull() && (!hooks.running || hooks.running());
    };

    TransitionPainter painter(plan);
    for (std::size_t k = 0; k < plan.steps.size(); ++k) {
        if (plan.pumpBefore && !pumpAndCheck())
            return false;
        const QRect changed = painter.paintStep(alive->image(), source, k);
        if (!changed.isEmpty())
            alive->update(changed);
        if (hooks.afterStep)
            hooks.afterStep(static_cast<int>(k) + 1);
        if (!plan.pumpBefore && !pumpAndCheck())
            return false;
    }
    if (plan.completeAtEnd) {
        if (source.size() == QSize(W, H)) {
            alive->setImage(source);
        } else {
            renderCall(alive->image(), source, {R(0, 0, W, H), R(0, 0, source.width(), source.height())});
            alive->update();
        }
    }
    return true;
}

} // namespace lumivex
