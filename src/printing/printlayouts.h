#pragma once
// The twenty page layouts of the print window: their names and limits, the miniature page the
// chooser draws, and the print run that puts a layout on the printer object.
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace lumivex {

class PrintTarget;

inline constexpr int kFirstLayout = 1;
inline constexpr int kLastLayout = 20;
inline constexpr int kContactSheetLayout = 16;

// ---- the layout table ------------------------------------------------------------------------

// The name shown under the preview; layout 16 carries the number of listed pictures.
QString layoutName(int layout, int listCount);
// 2 (landscape) for layouts 6 to 8, 1 (portrait) for every other layout.
int layoutOrientation(int layout);
bool layoutAllowsA3(int layout);     // 1 to 15
bool layoutAllowsPdf(int layout);    // 1 to 5
bool layoutShowsYear(int layout);    // 17 to 19
bool layoutShowsMonth(int layout);   // 19 and 20

// ---- the preview ---------------------------------------------------------------------------------

inline constexpr int kPreviewWidth = 150;
inline constexpr int kPreviewHeight = 210;

// The built-in sample page of layouts 16 to 20 (a null picture for the others): 150 x 210
// pixels (layout 16: 150 x 211), black frames around the photo areas of the calendars.
QImage builtInPreview(int layout);

// The photo boxes of a layout in preview pixels, in painting order (the turned layouts give
// the boxes they cover).
std::vector<QRect> previewBoxes(int layout);

// The miniature page of a layout: preview is cleared to white (or starts from the built-in
// picture) and receives the working picture in every box.  work is the work picture that
// the turned layouts 6 to 8 paint into before they copy it, turned a quarter anticlockwise,
// into the preview; it keeps the size of the last turned layout.
void drawLayoutPreview(int layout, const QImage& picture, QImage& preview, QImage& work);

// The first preview of an opening window: the picture in a 100 x 70 box at (25, 25).
void drawOpeningPreview(const QImage& picture, QImage& preview);

// ---- printing --------------------------------------------------------------------------------------

// What a run reads of the window when it starts.
struct LayoutRequest {
    int layout = 1;
    bool a4 = true;            // Formaat(0)
    bool a3 = false;           // Formaat(1)
    QString marginLeftText = QStringLiteral("30");   // Combo3: tens of twips
    QString marginTopText = QStringLiteral("30");    // Combo4
    QString yearText;          // Combo1
    QString monthText;         // Combo2
};

// The pictures of the browsed folder, in list order.
struct LayoutFiles {
    QString folder;
    QStringList names;
    // The contact sheet decodes each picture at the reduced size that covers its cell at
    // 300 dpi; false reads every picture whole (a yardstick for the benchmark).
    bool reducedDecoding = true;
};

// The frame around a calendar page (layouts 17 to 20): the printer is set to twips and
// portrait, the margins are stored in the program-wide settings; the calendar draws one page
// and never ends the document.
struct CalendarCall {
    int layout = 17;
    int year = 0;              // layouts 17 to 19
    QString month;             // layouts 19 and 20
};
using CalendarPrinter = std::function<void(PrintTarget&, const CalendarCall&, const QImage& picture)>;
// Another calendar page in place of the built-in ones (printCalendarPage); an empty one
// restores them.  The run refuses a year or month text the calendars cannot print.
void setCalendarPrinter(CalendarPrinter printer);

struct LayoutRunResult {
    bool ok = true;            // false: an error ended the run and nothing was printed
    bool cancelled = false;    // the contact sheet was stopped; nothing was printed
    QString error;             // Dutch, for the user
    int pages = 0;             // pages handed to the printer
    QStringList unreadable;    // contact-sheet files that could not be read
    QImage lastThumbnail;      // the last picture the contact sheet read
};

// Pumps once after every contact-sheet picture; returns false to stop the run.
using RunPump = std::function<bool()>;

// PrintLayout: stores the margins (PrintMarginLeft, PrintMarginTop), sets the printer up,
// draws the layout and ends the document.
LayoutRunResult printLayout(PrintTarget& printer, const LayoutRequest& request, const QImage& picture,
                            const LayoutFiles& files, const RunPump& pump = {});

// The size that covers a contact-sheet cell (1650 x 1200 twips) at 300 dots an inch.
QSize contactCellPixels();

} // namespace lumivex
