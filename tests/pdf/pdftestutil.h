#pragma once
// Shared helpers of the PDF writer tests: a fixed clock, a reader of written files, a builder of
// expected files, BMP files made in the test, and the outside checkers.
#include "pdf/pdfcreator.h"
#include "support/testutil.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace lumivex {

// Reads the writer's private state.
struct PDFCreatorTestAccess {
    static const std::string& FontRegister(const PDFCreator& p) { return p.FontRegister; }
    static const std::string& FontResourceText(const PDFCreator& p) { return p.FontResourceText; }
    static const std::vector<FontMetrics>& LoadedFonts(const PDFCreator& p) { return p.LoadedFonts; }
    static float HorizontalScaling(const PDFCreator& p) { return p.HorizontalScaling; }
    static std::int32_t HighestObject(const PDFCreator& p) { return p.HighestObject; }
    static std::string Ascii85Encode(const std::vector<std::uint8_t>& d) { return PDFCreator::Ascii85Encode(d); }
};

namespace pdftest {

// 5 March 2024, 14:07:09 at UTC+1.
inline PdfDateTime fixedTime() { return PdfDateTime{2024, 3, 5, 14, 7, 9, 60}; }
inline const char* fixedDateText() { return "D:20240305140709+01'00'"; }

// A writer with the fixed clock and digit 7.
inline void fix(PDFCreator& p)
{
    p.setClock([] { return fixedTime(); });
    p.setRandomDigit([] { return 7; });
}

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

// The expected bytes of a document, built object by object; the cross-reference table is worked
// out from the bytes laid down.
class ExpectedPdf {
public:
    explicit ExpectedPdf(const std::string& title = "\\(senza titolo\\)");
    // Appends "n 0 obj", the body lines (each ending CR LF in `body` itself) and "endobj".
    void object(int n, const std::string& body);
    // Closes with resources (object 4), page tree (object 3), xref and trailer.
    std::string finish(const std::string& resources, const std::string& pageTree);
    std::string bytes;

private:
    std::map<int, std::size_t> offsets_;
};

// The standard page tree line of an A4 document with orientation 1 and margin 0.
std::string pageTree(int count, const std::string& kids);

// A stream body: "<< /Length L 0 R >>" CR "stream" CR LF, content, "endstream" CR LF.
std::string pageObject(int contents);
std::string streamObject(int lengthObject, const std::string& content);

// A BMP file of the given depth: rows bottom first, each `rowData` given without padding.
std::string makeBmp(int width, int height, int bpp, const std::vector<std::string>& rowsBottomFirst,
                    const std::vector<std::uint32_t>& palette = {});

// qpdf --check exits 0 without warnings, and pdfinfo prints no message (a document without
// pages is left to qpdf: poppler refuses a page count of 0).
void expectValidPdf(const std::string& path);

class TempDir {
public:
    std::string root() const { return dir_.path().toStdString(); }
    std::string path(const std::string& name) const { return dir_.path().toStdString() + "/" + name; }

private:
    QTemporaryDir dir_;
};

} // namespace pdftest
} // namespace lumivex

namespace lumivex::pdftest {

// Writes a one-page document (fonts declared by `setup` before the page), runs `draw` on the
// page, checks the file with the outside tools and returns the page's content stream.
std::string pageContent(const std::function<void(PDFCreator&)>& draw,
                        const std::function<void(PDFCreator&)>& setup = {});

// The Courier New regular font object and its descriptor as the writer declares them.
std::string courierFontObject(const std::string& name, int descriptor);
std::string courierDescriptorObject();

} // namespace lumivex::pdftest
