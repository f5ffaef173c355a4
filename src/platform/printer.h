#pragma once
// The printer object and the printers of the system.
//
// A PrintTarget is what the print windows draw on: they set its orientation, unit, paper and
// font, place texts, lines and pictures, turn pages and end the document.  Nothing reaches a
// printer while they draw: the target records its pages, and ending the document hands the
// whole recorded document to one sink (a CUPS queue, a PDF file, a recorder in the tests).
// So a run that stops on an error submits nothing, a page without any drawing never comes
// out, and a document without a page is no job at all.
//
// Positions are twips (unit 1) or device pixels (unit 3), measured from the corner of the
// printable area, x to the right and y downward.  The recorded pages keep every position in
// twips as single-precision reals; a sink turns them into device pixels (x dpi / 1440).
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QPainter;

namespace lumivex {

// Paper-size codes of the printer object.
inline constexpr int kPaperPrinterDefault = 0;   // whatever the printer is set to
inline constexpr int kPaperA3 = 8;
inline constexpr int kPaperA4 = 9;
inline constexpr int kPaperA5 = 11;
inline constexpr int kPaperUser = 256;           // the width and height given in millimetres

inline constexpr int kOrientationPortrait = 1;
inline constexpr int kOrientationLandscape = 2;

inline constexpr int kScaleTwips = 1;
inline constexpr int kScalePixels = 3;

// Device capabilities that callers read.
inline constexpr int kCapLogPixelsX = 88;
inline constexpr int kCapLogPixelsY = 90;
inline constexpr int kCapPhysicalWidth = 110;
inline constexpr int kCapPhysicalHeight = 111;
inline constexpr int kCapPhysicalOffsetX = 112;
inline constexpr int kCapPhysicalOffsetY = 113;

// One drawing on a recorded page.  Every position and size is in twips from the printable
// area's corner.
struct PrintItem {
    enum class Kind { Picture, Text, Line };
    Kind kind = Kind::Picture;
    // Picture: the destination box and the part of the image it receives (image pixels).
    float left = 0, top = 0, width = 0, height = 0;
    QRectF source;
    QImage image;        // a shallow copy: one picture drawn many times is one image in the job
    // Text: the top-left of its cell at (left, top).  Line: from (left, top) to (x2, y2).
    float x2 = 0, y2 = 0;
    QString text;
    QString fontName;
    float fontSize = 0;  // points
    bool bold = false;
    bool italic = false;
    int color = 0;       // colour value red + 256 * green + 65536 * blue
};

struct PrintPage {
    std::vector<PrintItem> items;
};

// What one page of a printer looks like for a paper choice: sizes in device pixels.
struct PageGeometry {
    int dpi = 1200;
    QSizeF paper;        // the whole sheet, in the orientation asked for
    QRectF printable;    // the printable area on the sheet
};

struct PageSetup {
    int paperSize = kPaperPrinterDefault;
    QSizeF customMm;     // for kPaperUser: width and height in millimetres, upright
    int orientation = kOrientationPortrait;
};

struct PrintDocument {
    QString printer;     // device name ("" for a file)
    QString title;
    PageSetup setup;
    PageGeometry geometry;
    std::vector<PrintPage> pages;
};

// Where a finished document goes.
class PrintSink {
public:
    virtual ~PrintSink() = default;
    virtual PageGeometry geometry(const PageSetup& setup) const = 0;
    // Prints or writes the whole document; false, with a Dutch reason, when that fails.
    virtual bool submit(const PrintDocument& doc, QString* error) = 0;
};

// The installed printers.  The real one asks CUPS through Qt; tests install a recorder.
class PrinterSystem {
public:
    virtual ~PrinterSystem() = default;
    virtual QStringList deviceNames() const = 0;   // in the order the system lists them
    virtual QString defaultName() const = 0;       // "" when there is none
    // The sink of a listed printer; nullptr when there is no such printer.
    virtual std::unique_ptr<PrintSink> sinkFor(const QString& deviceName) = 0;
};

PrinterSystem& printerSystem();
void setPrinterSystem(PrinterSystem* s);   // nullptr restores the system's printers

// The printers list and the program's current printer.
class Printers {
public:
    static QStringList deviceNames();
    static QString defaultPrinter();
    // The printer the program prints on: the one made current while the program runs, or else
    // the system's default ("" when there is no printer at all).
    static QString current();
    // Walks the printers in system order; the first whose name equals deviceName exactly
    // becomes current.  False, and nothing changes, when none does.
    static bool makeCurrent(const QString& deviceName);
    // Back to the system's default (a fresh start; used by tests).
    static void resetCurrent();
};

// The printer object of the print windows.
class PrintTarget {
public:
    // Prints on the program's current printer at the end of each document.
    PrintTarget();
    // Prints on the given sink (a PDF file, ...).
    explicit PrintTarget(std::unique_ptr<PrintSink> sink);
    ~PrintTarget();
    PrintTarget(const PrintTarget&) = delete;
    PrintTarget& operator=(const PrintTarget&) = delete;

    // ---- page setup (applies to the document started next) ------------------------------
    void setOrientation(int orientation);   // 1 portrait, 2 landscape
    int orientation() const { return setup_.orientation; }
    void setPaperSize(int code);            // kPaperA4, ...; other codes are ignored
    int paperSize() const { return setup_.paperSize; }
    void setPaperMm(float width, float height);   // the user-defined paper, upright
    void setScaleMode(int mode);            // 1 twips, 3 device pixels
    int scaleMode() const { return scaleMode_; }
    void setTitle(const QString& title) { title_ = title; }

    // ---- text --------------------------------------------------------------------------
    void setFontName(const QString& name) { fontName_ = name; }
    QString fontName() const { return fontName_; }
    void setFontSize(float points) { fontSize_ = points; }
    float fontSize() const { return fontSize_; }
    void setFontBold(bool on) { bold_ = on; }
    bool fontBold() const { return bold_; }
    void setFontItalic(bool on) { italic_ = on; }
    void setForeColor(int color) { foreColor_ = color; }
    int foreColor() const { return foreColor_; }
    void setCurrentX(double x) { currentX_ = x; }
    void setCurrentY(double y) { currentY_ = y; }
    double currentX() const { return currentX_; }
    double currentY() const { return currentY_; }

    // Prints the text with the top-left of its cell at the current position.  With newLine
    // the position goes to the start of the next line; otherwise it moves right past the text.
    void print(const QString& text, bool newLine = true);
    // A number as the printer object prints it: " 7 ", "-3 ", " 2.5 ".
    void printNumber(double value, bool newLine = true);
    static QString numberForm(double value);

    // Height and width of a text in the current font, in the current unit.
    double textHeight(const QString& text = QStringLiteral("Ag")) const;
    double textWidth(const QString& text) const;

    // ---- drawing -----------------------------------------------------------------------
    // A line in a colour value; color < 0 takes the text colour.
    void line(double x1, double y1, double x2, double y2, int color = -1);
    // The part source (image pixels; an empty rectangle: the whole picture) stretched into the
    // box, copied.  The box is handed over as single-precision reals.
    void paintPicture(const QImage& picture, float left, float top, float width, float height,
                      QRectF source = QRectF());
    void newPage();
    // Hands the document to the sink.  True when it was printed, or when nothing had been drawn
    // (no job); false after an error, which error() then gives.  Either way the target is
    // ready for the next document.
    bool endDoc();
    // Forgets the document without printing it.
    void killDoc();

    // ---- the device --------------------------------------------------------------------
    QString deviceName() const;
    PageGeometry geometry() const;
    int deviceCaps(int index) const;
    // The printable area in the current unit.
    double scaleWidth() const;
    double scaleHeight() const;

    // The error that stopped the document ("" while there is none).  Once set, every
    // drawing call is ignored until endDoc or killDoc.
    QString error() const { return error_; }
    bool failed() const { return !error_.isEmpty(); }
    bool documentOpen() const { return open_; }
    int pageCount() const;

private:
    bool ensureDocument();
    double toTwips(double v) const;
    double fromTwips(double v) const;
    PrintPage& page();
    void reset();
    PrintSink* sink() const;

    std::unique_ptr<PrintSink> ownSink_;         // the fixed sink, when given
    mutable std::unique_ptr<PrintSink> printerSink_;   // the current printer's, while a document is open
    PageSetup setup_;
    int scaleMode_ = kScaleTwips;
    QString title_ = QStringLiteral("Lumivex");
    QString fontName_ = QStringLiteral("Arial");
    float fontSize_ = 10;
    bool bold_ = false;
    bool italic_ = false;
    int foreColor_ = 0;
    double currentX_ = 0;
    double currentY_ = 0;

    bool open_ = false;
    bool pageDrawn_ = false;   // the last page holds a drawing
    PrintDocument doc_;
    QString error_;
};

// The program's printer object: it prints on the current printer (Printers::current()).
PrintTarget& printer();

// Draws a recorded page with a painter whose origin is the printable area's corner, in device
// pixels of the given resolution.  Texts are drawn in points.
void renderPrintPage(QPainter& painter, const PrintPage& page, int dpi);

// The text shown when there is no printer at all.
QString noPrinterMessage();

// ---- sinks ------------------------------------------------------------------------------

// A CUPS queue through Qt.
std::unique_ptr<PrintSink> makeQueueSink(const QString& deviceName);

// A PDF file, written through the atomic write path: A4 unless the setup names another paper,
// no unprintable edge, 1200 dpi.
std::unique_ptr<PrintSink> makePdfFileSink(const QString& path);

// The tests' printers: a list of names and the documents they received.
class PrintRecorder : public PrinterSystem {
public:
    PrintRecorder();    // installs itself; one printer "Lumivex Testprinter", the default
    ~PrintRecorder() override;

    QStringList names{QStringLiteral("Lumivex Testprinter")};
    QString defaultPrinter = QStringLiteral("Lumivex Testprinter");
    // The page of every printer: A4 (or A3, A5) at 1200 dpi with edges of 300 pixels.
    int dpi = 1200;
    double edge = 300;
    bool failSubmit = false;   // the next submits fail ("De printer meldt een fout.")

    std::vector<PrintDocument> documents;

    QStringList deviceNames() const override { return names; }
    QString defaultName() const override { return defaultPrinter; }
    std::unique_ptr<PrintSink> sinkFor(const QString& deviceName) override;

    PageGeometry geometryFor(const PageSetup& setup) const;
};

// The paper of a setup in millimetres, upright (width the shorter side); A4 for the printer's
// own default.
QSizeF paperMillimetres(const PageSetup& setup);

} // namespace lumivex
