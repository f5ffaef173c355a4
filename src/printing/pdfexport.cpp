#include "printing/pdfexport.h"

#include "core/algemeen.h"
#include "pdf/pdfcreator.h"
#include "platform/busy.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "printing/afdrukken.h"

#include <QLineEdit>
#include <QScrollBar>

namespace lumivex {

std::vector<PdfBox> pdfLayoutBoxes(int layout)
{
    switch (layout) {
    case 1:
        return {{30, 270, 148, 115}};
    case 2:
        return {{30, 210, 148, 115}};
    case 3:
        return {{30, 270, 148, 115}, {30, 140, 148, 115}};
    case 4:
        return {{46, 220, 115, 148}};
    case 5:
        return {{10, 287, 190, 277}};
    default:
        return {};
    }
}

std::vector<std::uint8_t> pictureRowsForPdf(const QImage& picture)
{
    if (picture.isNull())
        return {};
    const QImage img =
        picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    const std::size_t w = static_cast<std::size_t>(img.width());
    const int h = img.height();
    std::vector<std::uint8_t> out(w * 3 * static_cast<std::size_t>(h));
    std::uint8_t* o = out.data();
    for (int y = h - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (std::size_t x = 0; x < w; ++x) {
            const QRgb p = row[x];
            *o++ = static_cast<std::uint8_t>(qRed(p));
            *o++ = static_cast<std::uint8_t>(qGreen(p));
            *o++ = static_cast<std::uint8_t>(qBlue(p));
        }
    }
    return out;
}

PdfExportResult writeLayoutPdf(int layout, const QImage& picture, const QString& path)
{
    PdfExportResult r;
    const std::vector<PdfBox> boxes = pdfLayoutBoxes(layout);
    if (boxes.empty()) {
        r.error = QStringLiteral("Lay-out %1 kan niet als Pdf-bestand worden opgeslagen.").arg(layout);
        return r;
    }
    const std::vector<std::uint8_t> rows = pictureRowsForPdf(picture);
    // The document streams into the program's atomic save: a run that fails, also on a full
    // disk, leaves an earlier file whole and no temporary file beside it.
    WriteFailure failure;
    const bool written = writeFileAtomically(
        path,
        [&](QIODevice& device) {
            try {
                PDFCreator pdf;
                pdf.Title("Lumivex by Tolvaner");
                pdf.ScaleMode(3);
                pdf.PaperSize(0);
                pdf.Margin(0);
                pdf.Orientation(1);
                pdf.InitPDFFile([&device](const char* data, std::size_t size) {
                    return device.write(data, static_cast<qint64>(size)) == static_cast<qint64>(size);
                });
                pdf.LoadFont("Fnt1", "Times New Roman", 1);
                pdf.LoadFont("Fnt2", "Arial", 3);
                pdf.LoadFont("Fnt3", "Courier New", 1);
                pdf.LoadFontStandard("Fnt4", "Arial", 4);
                if (rows.empty() ||
                    !pdf.LoadImgFromBuffer("Img1", rows, {}, picture.width(), picture.height(), 24, 0)) {
                    r.error = QStringLiteral("De afbeelding kan niet in het Pdf-bestand worden opgenomen (%1 x "
                                             "%2 pixels; een Pdf-afbeelding is hoogstens %3 pixels breed en "
                                             "hoog).")
                                  .arg(picture.width())
                                  .arg(picture.height())
                                  .arg(PDFCreator::kMaxBmpSide);
                    return false;
                }
                pdf.StartPage();
                for (const PdfBox& b : boxes)
                    pdf.DrawImg("Img1", b.x, b.y, b.w, b.h);
                pdf.EndPage();
                pdf.ClosePDFFile();
                return true;
            } catch (const PdfError&) {
                return false; // a failed write is in the device, and so in the failure
            }
        },
        failure);
    if (!written) {
        if (!r.error.isEmpty())
            return r;
        // A missing or closed folder keeps the question; anything else says what went wrong.
        r.error = failure.kind == WriteFailure::CannotCreate
                      ? QStringLiteral("Het Pdf-bestand \"%1\" kan niet worden geschreven. Bestaat de uitvoermap, "
                                       "en mag erin worden geschreven? Een eerder bestand met die naam is niet "
                                       "veranderd.")
                            .arg(path)
                      : QStringLiteral("Het Pdf-bestand \"%1\" kan niet worden geschreven. %2 Een eerder bestand "
                                       "met die naam is niet veranderd.")
                            .arg(path, failure.text);
        return r;
    }
    r.ok = true;
    return r;
}

QString ExportLayoutToPdf(Afdrukken& window)
{
    const QString name = window.Text1->text();
    if (name.trimmed().isEmpty())
        return {};
    // The name becomes a file in the output folder, nothing else.
    if (!isSafeName(name)) {
        showMessage(QStringLiteral("\"%1\" kan geen bestandsnaam zijn. Een naam mag geen \"/\" bevatten en "
                                   "niet \".\" of \"..\" zijn.")
                        .arg(name),
                    MsgIcon::Warning, &window);
        return {};
    }
    makeDefaultOutputFolder(algemeen().OutputFolder);
    const QString path = algemeen().OutputFolder + u'/' + name + QStringLiteral(".pdf");
    PdfExportResult r;
    {
        WaitCursor wait;
        r = writeLayoutPdf(window.VScroll1->value(), window.picture(), path);
    }
    if (!r.ok) {
        showMessage(r.error, MsgIcon::Warning, &window);
        return name;
    }
    openWithShell(window.parentWidget() ? window.parentWidget() : &window, path);
    return name;
}

} // namespace lumivex
