#include "core/editoperations.h"

#include "core/frames.h"
#include "core/inputform.h"
#include "picture/pictureio.h"
#include "filters/dibfilter.h"
#include "filters/effects_blend.h"
#include "filters/effects_channels.h"
#include "filters/effects_colour.h"
#include "filters/effects_geometry.h"
#include "filters/effects_random.h"
#include "filters/effects_silhouette.h"
#include "filters/flips.h"
#include "platform/vb.h"

namespace lumivex {
namespace {

ColourAsker testAsker;

// The colour the dialog answered, composed (a channel above 255 counts as 255).
int composedColour(const ColourAnswer& colour) { return vbRgb(colour.red, colour.green, colour.blue); }

} // namespace

EditOperation filterOperation(DibFilterCode code, int param)
{
    return {[code, param](QImage& picture, ProgressSink& progress) {
        ApplyDibFilter(picture, code, param, progress, picture.height());
    }};
}

EditOperation colourFilterOperation(DibFilterCode code)
{
    return {{}, {}, 1, [code](QImage& picture, ProgressSink& progress, const ColourAnswer& colour) {
                ApplyDibFilter(picture, code, composedColour(colour), progress, picture.height());
            }};
}

EditOperation effectOperation(void (*effect)(QImage&, ProgressSink&)) { return {effect}; }

EditOperation greyThenOperation(void (*tint)(QImage&, ProgressSink&))
{
    EditOperation op = filterOperation(DibFilterCode::GreyscaleFilter, 0);
    op.then = tint;
    return op;
}

EditOperation transparentOperation()
{
    return {{}, {}, 2, [](QImage& picture, ProgressSink& progress, const ColourAnswer& colour) {
                TransparentEffect(picture, colour.red, colour.green, colour.blue, colour.slider, progress);
            }};
}

EditOperation blocksOperation(int blockSize)
{
    return {[blockSize](QImage& picture, ProgressSink& progress) { BlocksEffect(picture, progress, blockSize); }};
}

EditOperation quatroOperation(QImage& scratch)
{
    return {[&scratch](QImage& picture, ProgressSink&) { QuatroEffect(picture, scratch); }};
}

EditOperation deleteColoursOperation(int which)
{
    return {[which](QImage& picture, ProgressSink& progress) { DeleteColoursEffect(picture, which, progress); }};
}

EditOperation mirrorHalfOperation(int mode)
{
    return {[mode](QImage& picture, ProgressSink& progress) { MirrorHalf(picture, mode, progress); }};
}

EditOperation stampBorderOperation(int width)
{
    return {[width](QImage& picture, ProgressSink&) { DrawStampBorder(picture, width); }};
}

EditOperation quarterTurnOperation(const QImage& source)
{
    return {[&source](QImage& picture, ProgressSink& progress) { RotateQuarter(source, picture, progress); }};
}

EditOperation answeredOperation(const EditOperation& operation, const ColourAnswer& colour)
{
    EditOperation answered = operation;
    if (!operation.coloured)
        return answered;
    answered.run = [step = operation.coloured, colour](QImage& picture, ProgressSink& progress) {
        step(picture, progress, colour);
    };
    return answered;
}

void setColourAsker(ColourAsker asker) { testAsker = std::move(asker); }

std::optional<ColourAnswer> askColourDialog(QWidget* parent, bool withSlider)
{
    if (testAsker)
        return testAsker(withSlider);
    // Each showing starts from the dialog's first state: the lists at 160 without the slider
    // (Contour, Engrave), or at 255 with the slider (Transparant).
    InputForm* form = InputForm::load(parent);
    form->setSliderVisible(withSlider);
    if (withSlider)
        form->setChannelTexts(QStringLiteral("255"));
    return InputForm::showModal(parent);
}

} // namespace lumivex
