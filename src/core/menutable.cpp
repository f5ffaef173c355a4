#include "core/menutable.h"

#include "core/algemeen.h"
#include "core/editoperations.h"
#include "core/mainwindow.h"
#include "core/utilities.h"
#include "filters/effects_blend.h"
#include "filters/effects_channels.h"
#include "filters/effects_colour.h"
#include "filters/effects_geometry.h"
#include "filters/effects_pagecurl.h"
#include "filters/effects_random.h"
#include "filters/effects_silhouette.h"
#include "filters/flips.h"
#include "platform/picturebox.h"

#include <QString>

namespace lumivex {
namespace {

using Code = DibFilterCode;

// The handlers of the rows: a filter or effect in the full editing frame (undo copy, wait,
// busy pointer), an operation in the short frame of the submenus, or a command of the window.
#define FULL(operation) [](Main& m, int) { m.runFullFrame(operation); }
#define SHORT(operation) [](Main& m, int) { m.runShortFrame(operation); }
#define CALL(call) [](Main& m, [[maybe_unused]] int index) { m.call; }

// ---- Bestand --------------------------------------------------------------------------------

const MenuRow kFileMap[] = {
    {"FileMap", 1, "Map Aanmaken"},
    {"FileMap", 2, "Map Verwijderen", nullptr, nullptr, WindowId::None, MenuHidden},
};

const MenuRow kFile[] = {
    {"FileOpen", -1, "Open Afbeelding", "Ctrl+O", CALL(Scherm_Click(1))},
    {"FileClipboard", -1, "Klembord (Neon effect)", nullptr, CALL(FileClipboard_Click())},
    {"FileSave", -1, "Afbeelding Opslaan", "Ctrl+S", nullptr, WindowId::Saveform},
    // The folder list's popup, hidden in the menu (the folder browser makes and runs it).
    {"FileMapMaken", -1, "Map Aanmaken", nullptr, nullptr, WindowId::None, MenuHidden, kFileMap},
    {"Streep1", -1, "-"},
    {"FilePrint", -1, "Afbeelding Afdrukken", "Ctrl+P", nullptr, WindowId::Afdrukken},
    {"FilePrintPoster", -1, "Afdrukken als Poster", nullptr, nullptr, WindowId::PosterForm},
    {"Streep2", -1, "-"},
    // Ends the program, also in the middle of a command.
    {"FileExit", -1, "Exit", "Ctrl+Q", CALL(close()), WindowId::None, MenuRunsWhileBusy},
};

// ---- Bewerking ------------------------------------------------------------------------------

const MenuRow kEdit[] = {
    {"EditUndo", -1, "Ongedaan Maken", "Ctrl+Z", CALL(EditUndo_Click())},
    {"EditStreep1", -1, "-"},
    {"EditTekst", -1, "Tekst op Afbeelding", nullptr, nullptr, WindowId::TekstForm},
    {"EditKwartet", -1, "Kwartetspel Ontwerpen", nullptr, nullptr, WindowId::KwartetForm},
    {"EditTekenen", -1, "Tekst Balloons", nullptr, nullptr, WindowId::Balloons},
};

// ---- Tools (the menu named Windows) ---------------------------------------------------------

const MenuRow kStampBorder[] = {
    {"PostzegelRand", 20, "Smal", nullptr, CALL(PostzegelRand_Click(index))},
    {"PostzegelRand", 30, "Normaal", nullptr, CALL(PostzegelRand_Click(index))},
    {"PostzegelRand", 40, "Breed", nullptr, CALL(PostzegelRand_Click(index))},
};

const MenuRow kPageCurl[] = {
    {"TurnHoek", 1, "Linksboven", nullptr, CALL(TurnHoek_Click(index))},
    {"TurnHoek", 2, "Rechtsboven", nullptr, CALL(TurnHoek_Click(index))},
    {"TurnHoek", 3, "Linksonder", nullptr, CALL(TurnHoek_Click(index))},
    {"TurnHoek", 4, "Rechtsonder", nullptr, CALL(TurnHoek_Click(index))},
};

const MenuRow kWindows[] = {
    {"Scherm", 1, "Open Afbeelding", nullptr, CALL(Scherm_Click(index)), WindowId::None, MenuHidden},
    {"Scherm", 2, "Foto Collage", nullptr, CALL(Scherm_Click(index))},
    {"Scherm", 3, "Schilderijlijst", nullptr, CALL(Scherm_Click(index))},
    {"Scherm", 6, "-"},
    {"Scherm2", 1, "Legpuzzel", nullptr, nullptr, WindowId::PuzzelForm},
    {"Scherm2", 2, "Wallpaper", nullptr, nullptr, WindowId::MaakWallpaper},
    {"Scherm2", 3, "Foto Mosaic", nullptr, nullptr, WindowId::Mosaic},
    {"Scherm2", 4, "Inkleuren", nullptr, nullptr, WindowId::CopyForm},
    {"Scherm2", 5, "Maskers", nullptr, nullptr, WindowId::FrameForm},
    {"Scherm2", 6, "Rode Ogen", nullptr, nullptr, WindowId::Rodeogen},
    {"Scherm2", 7, "Clone", nullptr, nullptr, WindowId::Lenseffect},
    {"Scherm2", 8, "Picture in Picture", nullptr, nullptr, WindowId::PipForm},
    {"Scherm2", 9, "Neon Effect", nullptr, CALL(Scherm2_Click(index))},
    {"Scherm2", 10, "Tijdschrift", nullptr, nullptr, WindowId::GlossoForm},
    {"Scherm2", 11, "Postzegelrand", nullptr, nullptr, WindowId::None, 0, kStampBorder},
    {"Scherm2", 12, "Hoekomslag", nullptr, nullptr, WindowId::None, 0, kPageCurl},
    {"Scherm2", 13, "Legitimatiebewijs", nullptr, nullptr, WindowId::Legitimatie},
    {"Scherm2", 14, "Pentekening", nullptr, nullptr, WindowId::LineArt},
};

// ---- Afbeelding -----------------------------------------------------------------------------

const MenuRow kFold[] = {
    {"Omklappen", 1, "Links in Rechts", nullptr, CALL(Omklappen_Click(index))},
    {"Omklappen", 2, "Rechts in Links", nullptr, CALL(Omklappen_Click(index))},
    {"Omklappen", 3, "Top in Bodem", nullptr, CALL(Omklappen_Click(index))},
    {"Omklappen", 4, "Bodem in Top", nullptr, CALL(Omklappen_Click(index))},
};

const MenuRow kPicture[] = {
    // The folder browser makes and runs it; disabled until the first picture is loaded.
    {"FileInfo", -1, "Gegevens", nullptr, nullptr, WindowId::None, MenuDisabled},
    {"StreepInfo", -1, "-"},
    {"AfbeeldingHor", -1, "Flip Horizontaal", nullptr, CALL(AfbeeldingHor_Click())},
    {"AfbeeldingVer", -1, "Flip Vertikaal", nullptr, CALL(AfbeeldingVer_Click())},
    {"AfbeeldingOmklappen", -1, "Omklappen", nullptr, nullptr, WindowId::None, 0, kFold},
    {"AfbeeldingRot", -1, "Rotatie 90 Graden", nullptr, CALL(AfbeeldingRot_Click())},
    {"AfbeeldingBijknippen", -1, "Bijknippen", nullptr, nullptr, WindowId::SizeForm},
    {"AfbeeldingStreep0", -1, "-"},
    {"AfbeeldingHistogram", -1, "Histogram", nullptr, nullptr, WindowId::Histogram},
    {"AfbeeldingStreep1", -1, "-"},
    {"AfbeeldingVerklein", -1, "Foto's Verkleinen", nullptr, CALL(AfbeeldingVerklein_Click())},
    {"AfbeeldingRenamen", -1, "Foto's Renamen", nullptr, nullptr, WindowId::RenameForm},
    {"AfbeeldingVerplaats", -1, "Foto's Verplaatsen", nullptr, nullptr, WindowId::CopyMap},
    {"AfbeeldingZoeken", -1, "Foto's Zoeken", nullptr, nullptr, WindowId::ZoekForm},
    {"AfbeeldingStreep2", -1, "-"},
    {"AfbeeldingSlideshow", 1, "Slideshow", nullptr, CALL(AfbeeldingSlideshow_Click(index)), WindowId::SlideForm},
    {"AfbeeldingSlideshow", 2, "Slideshow Exporteren", nullptr, CALL(AfbeeldingSlideshow_Click(index))},
};

// ---- Filters --------------------------------------------------------------------------------

const MenuRow kContrast[] = {
    {"EditContrastConvert", 1, "Positive", nullptr, SHORT(filterOperation(Code::ContrastFilter, 10))},
    {"EditContrastConvert", 2, "Negative", nullptr, SHORT(filterOperation(Code::ContrastFilter, -10))},
};

// The index is the order the channels change to.
constexpr MenuHandler swapChannels = [](Main& m, int index) {
    m.runShortFrame(filterOperation(Code::SwapChannelsFilter, index));
};
const MenuRow kSwap[] = {
    {"EditSwap", 1, "RGB --> BRG", nullptr, swapChannels},
    {"EditSwap", 2, "RGB --> GBR", nullptr, swapChannels},
    {"EditSwap", 3, "RGB --> RBG", nullptr, swapChannels},
    {"EditSwap", 4, "RGB --> BGR", nullptr, swapChannels},
    {"EditSwap", 5, "RGB --> GRB", nullptr, swapChannels},
};

const MenuRow kDeleteColours[] = {
    {"DeleteColors", 1, "Red", nullptr, CALL(DeleteColors_Click(index))},
    {"DeleteColors", 2, "Green", nullptr, CALL(DeleteColors_Click(index))},
    {"DeleteColors", 3, "Blue", nullptr, CALL(DeleteColors_Click(index))},
    {"DeleteColors", 4, "Red and Green", nullptr, CALL(DeleteColors_Click(index))},
    {"DeleteColors", 5, "Green and Blue", nullptr, CALL(DeleteColors_Click(index))},
    {"DeleteColors", 6, "Red and Blue", nullptr, CALL(DeleteColors_Click(index))},
};

const MenuRow kFilters[] = {
    {"EditConvert", 0, "Grayscale", nullptr, FULL(filterOperation(Code::GreyscaleFilter, 0))},
    {"EditConvert", 1, "Negative", nullptr, FULL(filterOperation(Code::NegativeFilter, 0))},
    {"EditConvert", 2, "Light", nullptr, FULL(filterOperation(Code::BrightnessFilter, 5))},
    {"EditConvert", 3, "Dark", nullptr, FULL(filterOperation(Code::BrightnessFilter, -5))},
    {"EditConvert", 4, "Sharpen", nullptr, FULL(filterOperation(Code::SharpenFilter, 10))},
    {"EditConvert", 5, "Contrast", nullptr, nullptr, WindowId::None, 0, kContrast},
    {"EditConvert", 6, "Pixelize", nullptr, FULL(filterOperation(Code::PixelizeFilter, 3))},
    {"EditConvert", 7, "Reliëf", nullptr, FULL(filterOperation(Code::ReliefFilter, 0))},
    {"EditConvert", 8, "Swap Colors", nullptr, nullptr, WindowId::None, 0, kSwap},
    {"EditConvert", 9, "Scattered", nullptr, FULL(filterOperation(Code::StuckiDitherFilter, 15))},
    {"EditConvert", 10, "Blur", nullptr, FULL(filterOperation(Code::BlurFilter, 0))},
    {"EditConvert", 11, "Aquarel", nullptr, FULL(filterOperation(Code::KuwaharaFilter, 0))},
    {"EditConvert", 12, "Defuse", nullptr, FULL(filterOperation(Code::DiffuseFilter, 6))},
    {"EditConvert", 13, "Add noise", nullptr, FULL(filterOperation(Code::AddNoiseFilter, 50))},
    {"EditConvert", 14, "Edge", nullptr, FULL(filterOperation(Code::EdgeFilter, 1))},
    {"EditConvert", 15, "Contour (Input)", nullptr, FULL(colourFilterOperation(Code::ContourFilter))},
    {"EditConvert", 16, "Sepia", nullptr, FULL(greyThenOperation(SepiaTint))},
    {"EditConvert", 17, "Engrave (Input)", nullptr, FULL(colourFilterOperation(Code::EngraveFilter))},
    {"EditConvert", 18, "Filp Vertikaal", nullptr, FULL({[](QImage& p, ProgressSink&) { FlipVertical(p); }}),
     WindowId::None, MenuHidden},
    {"EditConvert", 19, "Flip Horizontaal", nullptr,
     FULL({[](QImage& p, ProgressSink&) { FlipHorizontal(p); }}), WindowId::None, MenuHidden},
    {"EditConvert", 20, "Icecold", nullptr, FULL(effectOperation(IceColdEffect))},
    {"EditConvert", 21, "Delete Color", nullptr, nullptr, WindowId::None, 0, kDeleteColours},
};

// ---- Effecten -------------------------------------------------------------------------------

constexpr MenuHandler screenTint = [](Main& m, int index) { m.SchermInkleuren_Click(index); };
const MenuRow kTint[] = {
    {"SchermInkleuren", 1, "Rood", nullptr, screenTint},
    {"SchermInkleuren", 2, "Groen", nullptr, screenTint},
    {"SchermInkleuren", 3, "Blauw", nullptr, screenTint},
    {"SchermInkleuren", 4, "Geel", nullptr, screenTint},
    {"SchermInkleuren", 5, "Paars", nullptr, screenTint},
    {"SchermInkleuren", 6, "Cyaan", nullptr, screenTint},
    {"SchermInkleuren", 7, "Wit", nullptr, screenTint},
    {"SchermInkleuren", 8, "Lichtgrijs", nullptr, screenTint},
    {"SchermInkleuren", 9, "Donkergrijs", nullptr, screenTint},
};

const MenuRow kEffects[] = {
    {"EditConvert2", 1, "Nederlandse Vlag", nullptr, FULL(effectOperation(DutchFlagEffect))},
    {"EditConvert2", 2, "Wave", nullptr, FULL(effectOperation(WaveEffect))},
    {"EditConvert2", 3, "Amphibious", nullptr, FULL(effectOperation(AmphibiousEffect))},
    {"EditConvert2", 4, "Silhuette", nullptr, FULL(effectOperation(SilhouetteEffect))},
    {"EditConvert2", 5, "Zandtekening", nullptr, FULL(effectOperation(SandDrawingEffect))},
    {"EditConvert2", 6, "kleuren", nullptr, nullptr, WindowId::None, 0, kTint},
    {"EditConvert2", 7, "Random Kleuren", nullptr, FULL(effectOperation(RandomColoursEffect))},
    {"EditConvert2", 8, "Kaleidoscoop", nullptr, FULL(effectOperation(KaleidoscopeEffect))},
    {"EditConvert2", 9, "Quatro", nullptr, FULL(quatroOperation(m.spareImage()))},
    {"EditConvert2", 10, "Oud Hollands", nullptr, FULL(effectOperation(OldDutchEffect))},
    {"EditConvert2", 11, "Blocks", nullptr, FULL(blocksOperation(algemeen().BlockSize))},
    {"EditConvert2", 12, "Gloeien", nullptr, FULL(effectOperation(GlowEffect))},
    {"EditConvert2", 13, "Delftsblauw", nullptr, FULL(greyThenOperation(DelftBlueEffect))},
    {"EditConvert2", 14, "Old Foto", nullptr,
     FULL({[](QImage& p, ProgressSink& s) { OldPhotoEffect(p, 1, true, s); }})},
    {"EditConvert2", 15, "Transparant Border", nullptr,
     FULL({[](QImage& p, ProgressSink&) { TransparentBorderEffect(p, 15, 1, 70.0); }})},
    {"EditConvert2", 16, "Shuffle", nullptr, FULL(effectOperation(ShuffleEffect))},
    {"EditConvert2", 17, "Lightness", nullptr, FULL(effectOperation(LightnessEffect))},
    {"EditConvert2", 18, "Transparant (Input)", nullptr, FULL(transparentOperation())},
    {"EditConvert2", 19, "Thermique", nullptr, FULL(effectOperation(ThermalEffect))},
};

// ---- Website, Instellingen (the menu named Tools), Help ---------------------------------------

const MenuRow kWeb[] = {
    {"WebSlideshow", -1, "Html Slideshows", nullptr, nullptr, WindowId::Webform, MenuListCheck},
    {"AfbeeldingNaarHtml", -1, "Afbeelding naar Html", nullptr, nullptr, WindowId::Img2Htm},
    {"Flippage", -1, "Flippage", nullptr, nullptr, WindowId::FlipForm, MenuListCheck},
};

const MenuRow kTools[] = {
    {"ToolsConfig", -1, "Configuratie", nullptr, CALL(ToolsConfig_Click())},
    {"ConfigStreep1", -1, "-"},
    {"ToolsCalculator", -1, "Calculator", nullptr, CALL(ToolsCalculator_Click())},
    {"ConfigKladblok", -1, "Kladblok", nullptr, CALL(ConfigKladblok_Click())},
};

const MenuRow kCapture[] = {
    {"SchermAfdruk", 1, "Met Lumivex", nullptr, nullptr, WindowId::SchermAfdruk},
    {"SchermAfdruk", 2, "Zonder Lumivex", nullptr, nullptr, WindowId::SchermAfdruk},
};

const MenuRow kHelp[] = {
    {"HelpHelp", -1, "Help (pdf)", "F1", CALL(HelpHelp_Click())},
    {"HelpSpecialeTekens", -1, "Speciale Tekens", nullptr, [](Main&, int) { ShowSpecialCharacters(); }},
    {"DpiScreen", -1, "Beeldscherm", nullptr, CALL(DpiScreen_Click())},
    {"HelpStreep1", -1, "-"},
    {"HelpMeerSoftware", -1, "Meer Software", nullptr, CALL(HelpMeerSoftware_Click())},
    {"Capture", -1, "Schermafdruk", nullptr, nullptr, WindowId::None, 0, kCapture},
};

const MenuTable kMenus[] = {
    {"File", "Bestand", kFile},
    {"Edit", "Bewerking", kEdit},
    {"Windows", "Tools", kWindows},
    {"Afbeelding", "Afbeelding", kPicture},
    {"Filter1", "Filters", kFilters},
    {"Filter2", "Effecten", kEffects},
    {"Website", "Website", kWeb},
    {"Tools", "Instellingen", kTools},
    {"Help", "Help", kHelp},
};

// ---- the toolbar ------------------------------------------------------------------------------

const ToolbarSlot kToolbar[kToolbarSlots] = {
    {" Afbeeldingen zoeken ", nullptr, WindowId::ZoekForm},
    {" Open Afbeelding ", CALL(Scherm_Click(1))},
    {" Afbeelding Opslaan ", nullptr, WindowId::Saveform},
    {" Afbeelding Afdrukken ", nullptr, WindowId::Afdrukken},
    {" Slideshow Starten ", CALL(AfbeeldingSlideshow_Click(1)), WindowId::SlideForm},
    {" In- Uitpakken van afbeeldingen ", nullptr, WindowId::Zipform},
    {nullptr},
    {nullptr},
    {" Tekst Balloons ", nullptr, WindowId::Balloons},
    {" Histogram ", nullptr, WindowId::Histogram},
    {" Afbeeldingen verkleinen ", CALL(AfbeeldingVerklein_Click())},
    {" Afbeelding bijknippen ", nullptr, WindowId::SizeForm},
    {" Afbeeldingen renamen ", nullptr, WindowId::RenameForm},
    {" Tekst op afbeelding plaatsen ", nullptr, WindowId::TekstForm},
    {" Afdrukken als Poster ", nullptr, WindowId::PosterForm},
    {nullptr},
    {nullptr},
    {" Instellingen ", CALL(ToolsConfig_Click())},
    {nullptr},
    {" Hulp bij dit programma ", CALL(HelpHelp_Click())},
};

#undef FULL
#undef SHORT
#undef CALL

const MenuRow* findIn(std::span<const MenuRow> rows, QStringView name, int index)
{
    for (const MenuRow& r : rows) {
        if (r.index == index && name == QLatin1StringView(r.name))
            return &r;
        if (const MenuRow* inner = findIn(r.submenu, name, index))
            return inner;
    }
    return nullptr;
}

} // namespace

std::span<const MenuTable> mainMenuTables() { return kMenus; }

const MenuRow* findMenuRow(QStringView name, int index)
{
    for (const MenuTable& t : kMenus)
        if (const MenuRow* r = findIn(t.rows, name, index))
            return r;
    return nullptr;
}

std::span<const ToolbarSlot, kToolbarSlots> toolbarSlots() { return kToolbar; }

} // namespace lumivex
