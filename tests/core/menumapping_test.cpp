// Every item of the Filters and Effecten menus (and the flips of the Afbeelding menu) gives the
// picture its own filter or effect gives with its own parameters: a row whose operation is
// swapped with another's (Light and Dark, Sharpen and Blur) fails here.
#include "core/algemeen.h"
#include "support/mainprobe.h"
#include "core/editoperations.h"
#include "core/inputform.h"
#include "core/mainmenus.h"
#include "core/mainwindow.h"
#include "core/screentint.h"
#include "filters/dibfilter.h"
#include "filters/effects_blend.h"
#include "filters/effects_channels.h"
#include "filters/effects_colour.h"
#include "filters/effects_geometry.h"
#include "filters/effects_pagecurl.h"
#include "filters/effects_random.h"
#include "filters/effects_silhouette.h"
#include "filters/flips.h"
#include "platform/clock.h"
#include "platform/picturebox.h"
#include "platform/random.h"
#include "platform/vb.h"
#include "support/testutil.h"

#include <QAction>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace lumivex;
using lumivex::test::ui;

namespace {

using Code = DibFilterCode;
using Direct = std::function<void(QImage&)>;

// The colour dialog's answer for the commands that ask one: red, green, blue, slider.
constexpr int kRed = 40, kGreen = 80, kBlue = 120, kPercent = 30;
constexpr int kBlockSize = 7;

struct Row {
    const char* name;
    int index;
    const char* caption;
    Direct direct;   // the filter or effect called directly
};

Direct dib(Code code, int param)
{
    return [code, param](QImage& p) {
        NoProgress none;
        ApplyDibFilter(p, code, param, none, p.height());
    };
}

Direct effect(void (*fn)(QImage&, ProgressSink&))
{
    return [fn](QImage& p) {
        NoProgress none;
        fn(p, none);
    };
}

Direct greyThen(void (*fn)(QImage&, ProgressSink&))
{
    return [fn](QImage& p) {
        NoProgress none;
        ApplyDibFilter(p, Code::GreyscaleFilter, 0, none, p.height());
        fn(p, none);
    };
}

Direct withProgress(std::function<void(QImage&, ProgressSink&)> fn)
{
    return [fn](QImage& p) {
        NoProgress none;
        fn(p, none);
    };
}

class FixedClock final : public Clock {
public:
    FixedClock() { setClock(this); }
    ~FixedClock() override { setClock(nullptr); }
    QDateTime now() const override { return QDateTime(QDate(2026, 5, 4), QTime(10, 11, 12, 345)); }
};

struct MenuMapping : ::testing::Test {
    test::TempProgramFolder folder;
    test::FakeDialogs dialogs;
    FixedClock fixedClock;
    Main m;
    const QImage original = test::seededImage(24, 18, 11);

    void SetUp() override
    {
        algemeen().BlockSize = kBlockSize;
        setColourAsker([](bool) { return std::optional<ColourAnswer>(ColourAnswer{kRed, kGreen, kBlue, kPercent}); });
    }
    void TearDown() override
    {
        setColourAsker({});
        random::reset();
    }

    void expectRows(const std::vector<Row>& rows)
    {
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(r.name) + "_" + std::to_string(r.index) + " " + r.caption);
            QAction* a = m.menus().action(QString::fromLatin1(r.name), r.index);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->text(), QString::fromUtf8(r.caption));

            ui(m).SlideBackPic->setImage(original);
            random::reset();
            a->trigger();
            const QImage viaMenu = ui(m).SlideBackPic->image();

            QImage expected = original;
            random::reset();
            r.direct(expected);
            EXPECT_EQ(viaMenu, expected);
            EXPECT_EQ(ui(m).UndoPic->image(), original);   // every command keeps the undo copy
        }
    }
};

} // namespace

TEST_F(MenuMapping, FiltersMenu)
{
    expectRows({
        {"EditConvert", 0, "Grayscale", dib(Code::GreyscaleFilter, 0)},
        {"EditConvert", 1, "Negative", dib(Code::NegativeFilter, 0)},
        {"EditConvert", 2, "Light", dib(Code::BrightnessFilter, 5)},
        {"EditConvert", 3, "Dark", dib(Code::BrightnessFilter, -5)},
        {"EditConvert", 4, "Sharpen", dib(Code::SharpenFilter, 10)},
        {"EditContrastConvert", 1, "Positive", dib(Code::ContrastFilter, 10)},
        {"EditContrastConvert", 2, "Negative", dib(Code::ContrastFilter, -10)},
        {"EditConvert", 6, "Pixelize", dib(Code::PixelizeFilter, 3)},
        {"EditConvert", 7, "Reliëf", dib(Code::ReliefFilter, 0)},
        {"EditSwap", 1, "RGB --> BRG", dib(Code::SwapChannelsFilter, 1)},
        {"EditSwap", 2, "RGB --> GBR", dib(Code::SwapChannelsFilter, 2)},
        {"EditSwap", 3, "RGB --> RBG", dib(Code::SwapChannelsFilter, 3)},
        {"EditSwap", 4, "RGB --> BGR", dib(Code::SwapChannelsFilter, 4)},
        {"EditSwap", 5, "RGB --> GRB", dib(Code::SwapChannelsFilter, 5)},
        {"EditConvert", 9, "Scattered", dib(Code::StuckiDitherFilter, 15)},
        {"EditConvert", 10, "Blur", dib(Code::BlurFilter, 0)},
        {"EditConvert", 11, "Aquarel", dib(Code::KuwaharaFilter, 0)},
        {"EditConvert", 12, "Defuse", dib(Code::DiffuseFilter, 6)},
        {"EditConvert", 13, "Add noise", dib(Code::AddNoiseFilter, 50)},
        {"EditConvert", 14, "Edge", dib(Code::EdgeFilter, 1)},
        {"EditConvert", 15, "Contour (Input)", dib(Code::ContourFilter, vbRgb(kRed, kGreen, kBlue))},
        {"EditConvert", 16, "Sepia", greyThen(SepiaTint)},
        {"EditConvert", 17, "Engrave (Input)", dib(Code::EngraveFilter, vbRgb(kRed, kGreen, kBlue))},
        {"EditConvert", 18, "Filp Vertikaal", [](QImage& p) { FlipVertical(p); }},
        {"EditConvert", 19, "Flip Horizontaal", [](QImage& p) { FlipHorizontal(p); }},
        {"EditConvert", 20, "Icecold", effect(IceColdEffect)},
        {"DeleteColors", 1, "Red", withProgress([](QImage& p, ProgressSink& s) { DeleteColoursEffect(p, 1, s); })},
        {"DeleteColors", 2, "Green", withProgress([](QImage& p, ProgressSink& s) { DeleteColoursEffect(p, 2, s); })},
        {"DeleteColors", 3, "Blue", withProgress([](QImage& p, ProgressSink& s) { DeleteColoursEffect(p, 3, s); })},
        {"DeleteColors", 4, "Red and Green",
         withProgress([](QImage& p, ProgressSink& s) { DeleteColoursEffect(p, 4, s); })},
        {"DeleteColors", 5, "Green and Blue",
         withProgress([](QImage& p, ProgressSink& s) { DeleteColoursEffect(p, 5, s); })},
        {"DeleteColors", 6, "Red and Blue",
         withProgress([](QImage& p, ProgressSink& s) { DeleteColoursEffect(p, 6, s); })},
    });
}

TEST_F(MenuMapping, EffectenMenu)
{
    std::vector<Row> rows = {
        {"EditConvert2", 1, "Nederlandse Vlag", effect(DutchFlagEffect)},
        {"EditConvert2", 2, "Wave", effect(WaveEffect)},
        {"EditConvert2", 3, "Amphibious", effect(AmphibiousEffect)},
        {"EditConvert2", 4, "Silhuette", effect(SilhouetteEffect)},
        {"EditConvert2", 5, "Zandtekening", effect(SandDrawingEffect)},
        {"EditConvert2", 7, "Random Kleuren", effect(RandomColoursEffect)},
        {"EditConvert2", 8, "Kaleidoscoop", effect(KaleidoscopeEffect)},
        {"EditConvert2", 9, "Quatro",
         [](QImage& p) {
             QImage scratch;
             QuatroEffect(p, scratch);
         }},
        {"EditConvert2", 10, "Oud Hollands", effect(OldDutchEffect)},
        {"EditConvert2", 11, "Blocks", withProgress([](QImage& p, ProgressSink& s) { BlocksEffect(p, s, kBlockSize); })},
        {"EditConvert2", 12, "Gloeien", effect(GlowEffect)},
        {"EditConvert2", 13, "Delftsblauw", greyThen(DelftBlueEffect)},
        {"EditConvert2", 14, "Old Foto", withProgress([](QImage& p, ProgressSink& s) { OldPhotoEffect(p, 1, true, s); })},
        {"EditConvert2", 15, "Transparant Border", [](QImage& p) { TransparentBorderEffect(p, 15, 1, 70.0); }},
        {"EditConvert2", 16, "Shuffle", effect(ShuffleEffect)},
        {"EditConvert2", 17, "Lightness", effect(LightnessEffect)},
        {"EditConvert2", 18, "Transparant (Input)",
         withProgress([](QImage& p, ProgressSink& s) { TransparentEffect(p, kRed, kGreen, kBlue, kPercent, s); })},
        {"EditConvert2", 19, "Thermique", effect(ThermalEffect)},
    };
    const char* tints[9] = {"Rood", "Groen", "Blauw", "Geel", "Paars", "Cyaan", "Wit", "Lichtgrijs", "Donkergrijs"};
    for (int i = 1; i <= 9; ++i)
        rows.push_back({"SchermInkleuren", i, tints[i - 1], [i](QImage& p) {
                            NoProgress none;
                            screenTint(p, screenTintColour(i), none);
                        }});
    expectRows(rows);
}

TEST_F(MenuMapping, FlipsAndFoldsOfTheAfbeeldingMenu)
{
    expectRows({
        {"AfbeeldingHor", -1, "Flip Horizontaal", [](QImage& p) { FlipHorizontal(p); }},
        {"AfbeeldingVer", -1, "Flip Vertikaal", [](QImage& p) { FlipVertical(p); }},
        {"Omklappen", 1, "Links in Rechts", withProgress([](QImage& p, ProgressSink& s) { MirrorHalf(p, 1, s); })},
        {"Omklappen", 2, "Rechts in Links", withProgress([](QImage& p, ProgressSink& s) { MirrorHalf(p, 2, s); })},
        {"Omklappen", 3, "Top in Bodem", withProgress([](QImage& p, ProgressSink& s) { MirrorHalf(p, 3, s); })},
        {"Omklappen", 4, "Bodem in Top", withProgress([](QImage& p, ProgressSink& s) { MirrorHalf(p, 4, s); })},
    });
}
