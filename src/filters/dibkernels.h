#pragma once
// Inside the bitmap filter engine: the run context the filters share and the filters
// themselves.  Only dibfilter.cpp and the engine's own tests include this.
#include "filters/dibfilter.h"
#include "filters/linetone.h"
#include "filters/vectorrow.h"
#include "platform/vb.h"

#include <QImage>
#include <cstdint>
#include <cstring>
#include <vector>

// Row loops that the compiler vectorises (see vectorrow.h).
#define DIB_VECTOR_ROW LUMIVEX_VECTOR_ROW

namespace lumivex::dib {

// One run: the picture's rows are the work buffer (B, G, R, X per pixel).
class DibRun {
public:
    DibRun(QImage& picture, ProgressSink& progress, int progressMax)
        : picture_(picture), progress_(progress), progressMax_(progressMax),
          W(picture.width()), H(picture.height()), stride(4 * picture.width())
    {
        base_ = picture_.bits();
    }

    bool valid() const { return base_ != nullptr; }

    // Row y (0-based) of the work buffer.
    std::uint8_t* row(int y) const { return base_ + static_cast<std::ptrdiff_t>(y) * stride; }

    // After the row with number rowNumber (1-based, as the progress display counts):
    // report progress, which also lets pending events run.  False when the picture was
    // replaced or resized meanwhile: the filter then stops.
    bool rowDone(int rowNumber)
    {
        progress_.show(rowNumber, progressMax_);
        return refresh();
    }

    // Lets pending events run once without a progress report.
    bool pump();

    DibToneTable& tone();

    QImage& picture_;
    ProgressSink& progress_;
    int progressMax_;
    const int W;
    const int H;
    const int stride;  // bytes per row: 4 * W

private:
    bool refresh()
    {
        if (picture_.width() != W || picture_.height() != H || picture_.format() != QImage::Format_RGB32)
            return false;
        base_ = picture_.bits();
        return base_ != nullptr;
    }
    std::uint8_t* base_ = nullptr;
};

// Thrown by a filter that cannot get its working memory; the engine catches it.
struct OutOfMemory {};

// A whole number of a fractional value: nearest, a half to the even neighbour (the platform
// layer's roundHalfEvenD: std::nearbyint's result without a library call).
inline double roundEvenD(double v) { return roundHalfEvenD(v); }

inline int clampByte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// One pass of the contrast filter's hand-over rule: a channel outside 0..255 hands half
// of its excess (truncated toward zero) to each of the other two channels.  Repeats the
// pass while any channel is outside the range.
void contrastSettle(int& b, int& g, int& r);

// The contrast curve t and then the hand-over rule of contrastSettle on n pixels in place,
// X kept: the wide row loop of the contrast filter, for a curve whose values all lie within
// -8000 .. 8255.
void contrastRow(std::uint32_t* px, int n, const LinearTone& t);

// Tone and colour filters.
void NegativeFilter(DibRun& run);
void GreyscaleFilter(DibRun& run);
void BrightnessFilter(DibRun& run, int p);
void PixelizeFilter(DibRun& run, int p);
void SwapChannelsFilter(DibRun& run, int p);
void ContrastFilter(DibRun& run, int p);
void AddNoiseFilter(DibRun& run, int p);

// Error diffusion and watercolour.
void StuckiDitherFilter(DibRun& run, int p);
void KuwaharaFilter(DibRun& run);

// Neighbourhood filters.
void SharpenFilter(DibRun& run, int p);
void BlurFilter(DibRun& run);
void EdgeFilter(DibRun& run, int p);
void DiffuseFilter(DibRun& run, int p);
void ContourFilter(DibRun& run, int colour);
void EngraveFilter(DibRun& run, int colour);
void ReliefFilter(DibRun& run);

// A byte buffer of the run that throws OutOfMemory instead of std::bad_alloc.
template <class T>
std::vector<T> runBuffer(std::size_t n, T init = T())
{
    try {
        return std::vector<T>(n, init);
    } catch (const std::bad_alloc&) {
        throw OutOfMemory{};
    } catch (const std::length_error&) {
        throw OutOfMemory{};
    }
}

} // namespace lumivex::dib
