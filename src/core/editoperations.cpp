#include "core/editoperations.h"

#include "core/algemeen.h"
#include "core/frames.h"
#include "core/inputform.h"
#include "core/mainwindow.h"
#include "core/pictureio.h"
#include "core/progressdisplay.h"
#include "filters/dibfilter.h"
#include "filters/effects_blend.h"
#include "filters/effects_channels.h"
#include "filters/effects_colour.h"
#include "filters/effects_geometry.h"
#include "filters/effects_pagecurl.h"
#include "filters/effects_random.h"
#include "filters/effects_silhouette.h"
#include "filters/flips.h"
#include "platform/dialogs.h"
#include "platform/picturebox.h"
#include "platform/vb.h"

namespace lumivex {
namespace {

ColourAsker testAsker;

QImage& picture(Main& m) { return m.SlideBackPic->image(); }

// A call of the filter engine with a code and a parameter; progress against the picture's height.
EditOperation dib(DibFilterCode code, int param)
{
    return {[code, param](Main& m) {
        ApplyDibFilter(picture(m), code, param, m.progress(), picture(m).height());
    }};
}

// An effect that takes the picture and the progress display.
EditOperation effect(void (*fn)(QImage&, ProgressSink&))
{
    return {[fn](Main& m) { fn(picture(m), m.progress()); }};
}

// The colour the dialog answered, composed (a channel above 255 counts as 255).
int answeredColour()
{
    const auto& r = algemeen().InputResult;
    return vbRgb(r[0], r[1], r[2]);
}

// First greyscale, then (after clearing the bar again) a tint of its own.
EditOperation greyThen(void (*fn)(QImage&, ProgressSink&))
{
    return {[fn](Main& m) {
        ApplyDibFilter(picture(m), DibFilterCode::GreyscaleFilter, 0, m.progress(), picture(m).height());
        m.progress().clear();
        fn(picture(m), m.progress());
    }};
}

} // namespace

EditOperation filtersOperation(int index)
{
    switch (index) {
    case 0: return dib(DibFilterCode::GreyscaleFilter, 0);
    case 1: return dib(DibFilterCode::NegativeFilter, 0);
    case 2: return dib(DibFilterCode::BrightnessFilter, 5);
    case 3: return dib(DibFilterCode::BrightnessFilter, -5);
    case 4: return dib(DibFilterCode::SharpenFilter, 10);
    case 6: return dib(DibFilterCode::PixelizeFilter, 3);
    case 7: return dib(DibFilterCode::ReliefFilter, 0);
    case 9: return dib(DibFilterCode::StuckiDitherFilter, 15);
    case 10: return dib(DibFilterCode::BlurFilter, 0);
    case 11: return dib(DibFilterCode::KuwaharaFilter, 0);
    case 12: return dib(DibFilterCode::DiffuseFilter, 6);
    case 13: return dib(DibFilterCode::AddNoiseFilter, 50);
    case 14: return dib(DibFilterCode::EdgeFilter, 1);
    case 15:
        return {[](Main& m) {
                    ApplyDibFilter(picture(m), DibFilterCode::ContourFilter, answeredColour(), m.progress(),
                                   picture(m).height());
                },
                1};
    case 16: return greyThen(SepiaTint);
    case 17:
        return {[](Main& m) {
                    ApplyDibFilter(picture(m), DibFilterCode::EngraveFilter, answeredColour(), m.progress(),
                                   picture(m).height());
                },
                1};
    case 18: return {[](Main& m) { FlipVertical(picture(m)); }};
    case 19: return {[](Main& m) { FlipHorizontal(picture(m)); }};
    case 20: return effect(IceColdEffect);
    default: return {};
    }
}

EditOperation effectsOperation(int index)
{
    switch (index) {
    case 1: return effect(DutchFlagEffect);
    case 2: return effect(WaveEffect);
    case 3: return effect(AmphibiousEffect);
    case 4: return effect(SilhouetteEffect);
    case 5: return effect(SandDrawingEffect);
    case 7: return effect(RandomColoursEffect);
    case 8: return effect(KaleidoscopeEffect);
    case 9: return {[](Main& m) { QuatroEffect(picture(m), m.BackTumb->image()); }};
    case 10: return effect(OldDutchEffect);
    case 11: return {[](Main& m) { BlocksEffect(picture(m), m.progress(), algemeen().BlockSize); }};
    case 12: return effect(GlowEffect);
    case 13: return greyThen(DelftBlueEffect);
    case 14: return {[](Main& m) { OldPhotoEffect(picture(m), 1, true, m.progress()); }};
    case 15: return {[](Main& m) { TransparentBorderEffect(picture(m), 15, 1, 70.0); }};
    case 16: return effect(ShuffleEffect);
    case 17: return effect(LightnessEffect);
    case 18:
        return {[](Main& m) {
                    const auto& r = algemeen().InputResult;
                    TransparentEffect(picture(m), r[0], r[1], r[2], r[3], m.progress());
                },
                2};
    case 19: return effect(ThermalEffect);
    default: return {};
    }
}

EditOperation contrastOperation(int index)
{
    if (index == 1)
        return dib(DibFilterCode::ContrastFilter, 10);
    if (index == 2)
        return dib(DibFilterCode::ContrastFilter, -10);
    return {};
}

EditOperation swapOperation(int index)
{
    if (index < 1 || index > 5)
        return {};
    return dib(DibFilterCode::SwapChannelsFilter, index);
}

EditOperation deleteColoursOperation(int index)
{
    return {[index](Main& m) { DeleteColoursEffect(picture(m), index, m.progress()); }};
}

EditOperation mirrorHalfOperation(int index)
{
    return {[index](Main& m) { MirrorHalf(picture(m), index, m.progress()); }};
}

EditOperation pageCurlOperation(int index)
{
    return {[index](Main& m) {
        QString why;
        const QImage overlay = LoadPageCurlOverlay(&why);
        if (!PageCurlEffect(picture(m), index, overlay, m.progress()))
            showMessage(QStringLiteral("De hoekomslag kan niet worden getekend: het bestand \"%1\" ontbreekt of is "
                                       "beschadigd.\n%2")
                            .arg(PageCurlOverlayPath(), why),
                        MsgIcon::Warning, &m);
    }};
}

EditOperation stampBorderOperation(int index)
{
    return {[index](Main& m) { DrawStampBorder(picture(m), index); }};
}

EditOperation quarterTurnOperation()
{
    return {[](Main& m) { RotateQuarter(m.UndoPic->image(), picture(m), m.progress()); }};
}

void setColourAsker(ColourAsker asker) { testAsker = std::move(asker); }

bool askColourDialog(bool withSlider)
{
    if (testAsker)
        return testAsker(withSlider);
    // Each showing starts from the dialog's first state: the lists at 160 without the slider
    // (Contour, Engrave), or at 255 with the slider (Transparant).
    InputForm* form = InputForm::load(mainWindow());
    form->setSliderVisible(withSlider);
    if (withSlider)
        form->setChannelTexts(QStringLiteral("255"));
    InputForm::showModal(mainWindow());
    return algemeen().InputResult[0] != kInputCancelled;
}

} // namespace lumivex
