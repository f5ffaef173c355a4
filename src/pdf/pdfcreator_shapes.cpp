// PDFCreator: curves, rectangles (plain and with rounded corners), circles, arcs and pie slices.
#include "pdf/pdfcreator.h"

#include <cmath>

namespace lumivex {

namespace {

// The control-point distance of a quarter circle of radius r: r × 0.55 taken in double precision
// and kept as a float (a float factor 0.55f would move some control points by a thousandth).
float bezierArm(float r) { return static_cast<float>(static_cast<double>(r) * 0.55); }

} // namespace

void PDFCreator::Curve(float X1, float Y1, float X2, float Y2, float X3, float Y3, std::int32_t Options)
{
    requireFile("Curve");
    WriteLine(PdfNumber(ToPoints(X1)) + " " + PdfNumber(ToPoints(Y1)) + " " + PdfNumber(ToPoints(X2)) + " " +
              PdfNumber(ToPoints(Y2)) + " " + PdfNumber(ToPoints(X3)) + " " + PdfNumber(ToPoints(Y3)) + " c");
    PaintPath(Options);
}

void PDFCreator::Rectangle(float X, float Y, float xdim, float ydim, std::int32_t Options, float Ray)
{
    requireFile("Rectangle");
    WriteLine("n");
    if (!(Ray > 0)) {
        WriteLine(PdfNumber(ToPoints(X)) + " " + PdfNumber(ToPoints(Y)) + " " + PdfNumber(ToPoints(xdim)) + " " +
                  PdfNumber(ToPoints(ydim)) + " re");
        PaintPath(Options);
        return;
    }
    if (xdim / 2 < Ray)
        Ray = xdim / 2;
    if (ydim / 2 < Ray)
        Ray = ydim / 2;
    const float R = Ray;
    const float k = bezierArm(R);
    const float W = xdim;
    const float H = ydim;
    const float right = X + W;
    const float top = Y + H;
    MoveTo(X + R, Y);
    LineTo(right - R, Y, 0);
    Curve(right - R + k, Y, right, Y + R - k, right, Y + R, 0);
    LineTo(right, top - R, 0);
    Curve(right, top - R + k, right - R + k, top, right - R, top, 0);
    LineTo(X + R, top, 0);
    Curve(X + R - k, top, X, top - R + k, X, top - R, 0);
    LineTo(X, Y + R, 0);
    Curve(X, Y + R - k, X + R - k, Y, X + R, Y, 0);
    PaintPath(Options);
}

void PDFCreator::DrawCircle(float X, float Y, float Ray, std::int32_t Options)
{
    requireFile("DrawCircle");
    const float R = Ray;
    const float k = bezierArm(R);
    MoveTo(X, Y - R);
    Curve(X + k, Y - R, X + R, Y - k, X + R, Y, 0);
    Curve(X + R, Y + k, X + k, Y + R, X, Y + R, 0);
    Curve(X - k, Y + R, X - R, Y + k, X - R, Y, 0);
    Curve(X - R, Y - k, X - k, Y - R, X, Y - R, 0);
    PaintPath(Options);
}

namespace {

// The loop runs g from start to end inclusive in steps of q, the sum held as a float. True when it
// ends: a step that no longer changes g (or an infinite angle) would never reach the end.
bool arcLoopEnds(float start, float end, float q)
{
    float g = start;
    for (;;) {
        if (q > 0 ? !(g <= end) : !(g >= end))
            return true;
        const float next = g + q;
        if (next == g || !std::isfinite(next))
            return false;
        g = next;
    }
}

} // namespace

void PDFCreator::Arc(float X, float Y, float Ray, float StartAngle, float EndAngle, float Ratio, bool Pie,
                     float Rotate, std::int16_t quality, std::int32_t Options)
{
    requireFile("Arc");
    if (quality == 0)
        throw PdfError(PdfError::Kind::Argument, "Arc: an angle step of 0 never ends");
    const float q = quality;
    if (!arcLoopEnds(StartAngle, EndAngle, q))
        throw PdfError(PdfError::Kind::Argument, "Arc: the angle stops growing before it reaches the end");

    WriteLine("n");
    MoveTo(X, Y);
    if (Options & 4)
        Pie = true;
    const float a = static_cast<float>(3.141592 / 180);
    // The turning angle itself is not rounded to a float; its sine and cosine are.
    const double turn = -static_cast<double>(a) * static_cast<double>(Rotate);
    const float sr = static_cast<float>(std::sin(turn));
    const float cr = static_cast<float>(std::cos(turn));
    for (float g = StartAngle; q > 0 ? g <= EndAngle : g >= EndAngle; g = g + q) {
        const float t = a * g;
        const float px = static_cast<float>(static_cast<double>(Ray) * std::cos(static_cast<double>(t)));
        const float py = static_cast<float>(static_cast<double>(Ratio) * Ray * std::sin(static_cast<double>(t)));
        const float rx = static_cast<float>(static_cast<double>(cr) * px + static_cast<double>(sr) * py);
        const float ry = static_cast<float>(-static_cast<double>(px) * sr + static_cast<double>(cr) * py);
        const float ax = X + rx;
        const float ay = Y + ry;
        if (!Pie && g == StartAngle)
            MoveTo(ax, ay);
        LineTo(ax, ay, 0);
    }
    if (Pie)
        LineTo(X, Y, 0);
    PaintPath(Options);
}

} // namespace lumivex
