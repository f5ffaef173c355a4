#pragma once
// The PDF export of the print window: layouts 1 to 5 as a one-page A4 document.
//
// The working picture goes to the PDF writer straight from memory, as the rows a 24-bit BMP
// file holds (red, green, blue, bottom row first), and is embedded once however many boxes show
// it.  The document is saved through the atomic write, which renames only when it is complete,
// so a run that fails (also on a full disk) leaves an earlier file of that name whole.
#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

namespace lumivex {

class Afdrukken;

// A box of a layout in millimetres: left edge from the page's left, top edge above the page's
// bottom, width and height.
struct PdfBox {
    float x, y, w, h;
};

// The boxes of layout 1 to 5, in placing order; empty for any other layout.
std::vector<PdfBox> pdfLayoutBoxes(int layout);

// The picture as a 24-bit BMP keeps its pixels: three bytes a pixel in the order red, green,
// blue, rows without padding, the bottom row first.
std::vector<std::uint8_t> pictureRowsForPdf(const QImage& picture);

struct PdfExportResult {
    bool ok = false;
    QString error; // Dutch, for the user
};

// Writes the layout of the picture as the PDF file at path (replacing an existing file only
// when the new one is complete).
PdfExportResult writeLayoutPdf(int layout, const QImage& picture, const QString& path);

// The export as the print window runs it: reads the name box and the layout chooser, writes
// <OutputFolder>/<name>.pdf and opens it with the desktop.  A blank name does nothing; a name
// that cannot be a file name, and a file that cannot be written, are reported in Dutch.
// Returns the name, which the working picture takes, once it is a good file name (also when
// the file could not be written); "" for a blank or refused name.
QString ExportLayoutToPdf(Afdrukken& window);

} // namespace lumivex
