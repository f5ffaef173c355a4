// The help document Plugins/Help.pdf: a few pages in Dutch on what the menus do, written with the
// program's own PDF writer.
#include "asset.h"

#include "pdf/pdfcreator.h"

#include <QFile>
#include <string>
#include <vector>

namespace {

using lumivex::PDFCreator;

struct Item {
    const char* caption;
    const char* text;
};

struct Menu {
    const char* title;
    const char* intro;
    std::vector<Item> items;
};

const std::vector<Menu>& menus()
{
    static const std::vector<Menu> m = {
        {"Bestand", "Openen, opslaan en afdrukken van de werkafbeelding.",
         {{"Open Afbeelding", "Toont de verkenner: kies links een map en klik in de lijst op een afbeelding om "
                              "haar als werkafbeelding te laden (Ctrl+O)."},
          {"Klembord (Neon effect)", "Plakt de afbeelding van het klembord als nieuwe werkafbeelding, bijvoorbeeld "
                                     "het resultaat van het programma Neon."},
          {"Afbeelding Opslaan", "Bewaart de werkafbeelding als BMP of als JPEG in de uitvoermap (Ctrl+S)."},
          {"Afbeelding Afdrukken", "Opent het afdrukvenster met twintig indelingen en vier soorten kalenders; "
                                   "van daaruit kunt u ook een PDF-bestand maken (Ctrl+P)."},
          {"Afdrukken als Poster", "Drukt de afbeelding vergroot af over meerdere vellen, of bewaart de stukken "
                                   "als losse BMP-bestanden."},
          {"Exit", "Bewaart de instellingen en sluit Lumivex af (Ctrl+Q)."}}},
        {"Bewerking", "Ongedaan maken en het werken met tekst.",
         {{"Ongedaan Maken", "Zet de werkafbeelding terug zoals zij voor de laatste bewerking was; er is "
                             "een stap terug (Ctrl+Z)."},
          {"Tekst op Afbeelding", "Plaatst regels tekst met de muis op de afbeelding, desgewenst met een rand."},
          {"Kwartetspel Ontwerpen", "Maakt kwartetkaarten van uw eigen foto's."},
          {"Tekst Balloons", "Tekent ronde tekstballonnen met een pijl of met cirkeltjes, in kleuren uit een "
                             "palet."}}},
        {"Tools", "Vensters die de werkafbeelding met de muis of met schuifregelaars bewerken.",
         {{"Foto Collage", "Stelt een collage samen uit meerdere foto's."},
          {"Schilderijlijst", "Zet een lijst uit de map Lijsten om de afbeelding."},
          {"Legpuzzel", "Tekent de zaaglijnen van een legpuzzel over de afbeelding."},
          {"Wallpaper", "Maakt van de werkafbeelding de achtergrond van het bureaublad."},
          {"Foto Mosaic", "Bouwt een mozaïek van gekleurde tegeltjes uit een gekozen deel van de afbeelding."},
          {"Inkleuren", "Maakt de afbeelding grijs en geeft met een penseel de kleuren terug waar u "
                        "schildert."},
          {"Maskers", "Legt een masker uit de map Maskers over de afbeelding."},
          {"Rode Ogen", "Geeft ogen een andere kleur."},
          {"Clone", "Kopieert een deel van de afbeelding naar een andere plek."},
          {"Picture in Picture", "Plaatst de afbeelding in een scène uit de map PicInPic."},
          {"Neon Effect", "Zet de afbeelding op het klembord en start het programma Neon."},
          {"Tijdschrift", "Maakt een tijdschriftomslag met uw foto."},
          {"Postzegelrand", "Geeft de afbeelding een smalle, normale of brede postzegelrand."},
          {"Hoekomslag", "Slaat een van de vier hoeken om, als bij een bladzijde."},
          {"Legitimatiebewijs", "Maakt een legitimatiebewijs met pasfoto."},
          {"Pentekening", "Tekent met de muis lijnen op de afbeelding."}}},
        {"Afbeelding", "Gegevens, spiegelen, draaien, bijknippen en werken met veel foto's tegelijk.",
         {{"Gegevens", "Toont de eigenschappen van het gekozen bestand."},
          {"Flip Horizontaal", "Spiegelt de afbeelding van links naar rechts."},
          {"Flip Vertikaal", "Zet de afbeelding op zijn kop."},
          {"Omklappen", "Spiegelt de ene helft van de afbeelding in de andere."},
          {"Rotatie 90 Graden", "Draait de afbeelding een kwart slag."},
          {"Bijknippen", "Schaalt de afbeelding in stappen van 5 % en knipt haar bij tot een getrokken of vaste "
                         "rechthoek."},
          {"Histogram", "Toont de verdeling van de helderheid."},
          {"Foto's Verkleinen", "Start het programma Resize, dat alle foto's van een map verkleint."},
          {"Foto's Renamen", "Geeft alle foto's van een map in een keer een nieuwe naam."},
          {"Foto's Verplaatsen", "Kopieert of verplaatst een map met foto's."},
          {"Foto's Zoeken", "Zoekt foto's op naam."},
          {"Slideshow", "Toont de foto's van de lijst schermvullend met overgangseffecten."},
          {"Slideshow Exporteren", "Kopieert het programma Slideshow met de lijst foto's naar de uitvoermap."}}},
        {"Filters", "Elk filter verandert de hele werkafbeelding; Ongedaan Maken zet haar terug.",
         {{"Kleur en licht", "Grayscale, Negative, Light, Dark, Contrast, Sepia, Icecold en Delete Color."},
          {"Scherpte en structuur", "Sharpen, Blur, Defuse, Edge, Contour, Engrave, Reliëf en Add noise."},
          {"Overige", "Pixelize, Swap Colors (de kleurkanalen verwisselen), Scattered en Aquarel."}}},
        {"Effecten", "Effecten die de afbeelding een heel ander uiterlijk geven.",
         {{"Kleureffecten", "Nederlandse Vlag, kleuren (een kleurtint naar keuze), Random Kleuren, Delftsblauw, "
                            "Oud Hollands, Old Foto, Thermique en Lightness."},
          {"Vormeffecten", "Wave, Amphibious, Silhuette, Zandtekening, Kaleidoscoop, Quatro, Blocks, Gloeien en "
                           "Shuffle."},
          {"Transparantie", "Transparant Border en Transparant (met een waarde die u invoert)."}}},
        {"Website", "Foto's voor het web.",
         {{"Html Slideshows", "Maakt een diavoorstelling als webpagina van de foto's in de lijst."},
          {"Afbeelding naar Html", "Zet de afbeelding om in gekleurde tekst op een webpagina."},
          {"Flippage", "Maakt een fotoalbum met omslaande bladzijden."}}},
        {"Instellingen", "Het menu Instellingen regelt het programma zelf.",
         {{"Configuratie", "Achtergrondkleur, uitvoermap, pauze van de slideshow en andere instellingen."},
          {"Calculator", "Start een rekenmachine."},
          {"Kladblok", "Start een teksteditor."}}},
        {"Help", "Hulp en extra's.",
         {{"Help (pdf)", "Opent dit document (F1)."},
          {"Speciale Tekens", "Toont hoe u speciale tekens typt."},
          {"Beeldscherm", "Toont gegevens over het beeldscherm."},
          {"Meer Software", "Opent de webpagina met meer software."},
          {"Schermafdruk", "Maakt een afbeelding van het scherm, met of zonder het venster van Lumivex."}}},
    };
    return m;
}

class HelpWriter {
public:
    explicit HelpWriter(PDFCreator& pdf) : pdf_(pdf) {}

    void title()
    {
        newPage();
        pdf_.SetColorFill(0x808000);   // dark teal (blue and green 128)
        pdf_.DrawText(kLeft, y_, "Lumivex", "Kop", 32);
        y_ -= 28;
        pdf_.SetColorFill(0);
        pdf_.DrawText(kLeft, y_, "Handleiding bij de menu's", "Gewoon", 16);
        y_ -= 30;
        paragraph("Lumivex is een gereedschapskist voor uw foto's. Kies met Bestand > Open Afbeelding een map en een "
                  "foto; die wordt de werkafbeelding. De menu's hieronder bewerken de werkafbeelding, maken er "
                  "afdrukken, webpagina's en diavoorstellingen van, of werken met alle foto's van een map. "
                  "De meeste bewerkingen kunt u met Bewerking > Ongedaan Maken terugdraaien.");
        y_ -= 10;
    }

    void menu(const Menu& m)
    {
        need(70);
        pdf_.SetColorStroke(0x808000);
        pdf_.SetLineWidth(0.8f);
        pdf_.MoveTo(kLeft, y_ + 18);
        pdf_.LineTo(kRight, y_ + 18);
        pdf_.DrawText(kLeft, y_, std::string("Menu ") + m.title, "Kop", 15);
        y_ -= 18;
        paragraph(m.intro);
        y_ -= 4;
        for (const Item& it : m.items) {
            const auto lines = wrap(it.text, "Gewoon", kSize, kRight - kIndent);
            need(kLine * static_cast<float>(lines.size()));
            pdf_.DrawText(kLeft, y_, it.caption, "Vet", kSize);
            for (const auto& l : lines) {
                pdf_.DrawText(kIndent, y_, l, "Gewoon", kSize);
                y_ -= kLine;
            }
            y_ -= 3;
        }
        y_ -= 12;
    }

    void finish()
    {
        if (open_)
            endPage();
    }

private:
    static constexpr float kLeft = 60, kRight = 535, kIndent = 200, kTop = 780, kBottom = 70;
    static constexpr float kSize = 10, kLine = 13;

    void paragraph(const std::string& text)
    {
        for (const auto& l : wrap(text, "Gewoon", kSize, kRight - kLeft)) {
            need(kLine);
            pdf_.DrawText(kLeft, y_, l, "Gewoon", kSize);
            y_ -= kLine;
        }
    }

    std::vector<std::string> wrap(const std::string& text, const char* font, float size, float width) const
    {
        std::vector<std::string> lines;
        std::string line, word;
        auto flushWord = [&] {
            if (word.empty())
                return;
            const std::string candidate = line.empty() ? word : line + " " + word;
            if (!line.empty() && pdf_.Length(candidate, font, size) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            word.clear();
        };
        for (char c : text) {
            if (c == ' ')
                flushWord();
            else
                word.push_back(c);
        }
        flushWord();
        if (!line.empty())
            lines.push_back(line);
        return lines;
    }

    void need(float height)
    {
        if (!open_ || y_ - height < kBottom) {
            if (open_)
                endPage();
            newPage();
        }
    }

    void newPage()
    {
        const int page = pdf_.StartPage();
        open_ = true;
        y_ = kTop;
        pdf_.SetColorFill(-128);
        pdf_.DrawText(297.6f, 40, "Lumivex - pagina " + std::to_string(page), "Gewoon", 8, 3);
        pdf_.SetColorFill(0);
    }

    void endPage()
    {
        pdf_.EndPage();
        open_ = false;
    }

    PDFCreator& pdf_;
    float y_ = kTop;
    bool open_ = false;
};

bool makeHelp(const QString& path)
{
    const std::string target = path.toStdString();
    const std::string temporary = target + ".tmp";
    try {
        PDFCreator pdf;
        // A fixed date keeps the build's output the same from run to run.
        pdf.setClock([] { return lumivex::PdfDateTime{2024, 1, 1, 12, 0, 0, 60}; });
        pdf.Title("Lumivex - Help");
        pdf.InitPDFFile(std::string_view(temporary));
        pdf.LoadFont("Gewoon", "Arial", 1);
        pdf.LoadFont("Vet", "Arial", 2);
        pdf.LoadFont("Kop", "Arial", 2);
        HelpWriter w(pdf);
        w.title();
        for (const Menu& m : menus())
            w.menu(m);
        w.finish();
        pdf.ClosePDFFile();
    } catch (const lumivex::PdfError&) {
        QFile::remove(QString::fromStdString(temporary));
        return false;
    }
    QFile::remove(path);
    return QFile::rename(QString::fromStdString(temporary), path);
}

const assetgen::Register help(QStringLiteral("Plugins/Help.pdf"), makeHelp);

} // namespace
