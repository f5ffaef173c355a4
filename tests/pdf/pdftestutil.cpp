#include "pdftestutil.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace lumivex::pdftest {

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

ExpectedPdf::ExpectedPdf(const std::string& title)
{
    bytes = "%PDF-1.3\r\n";
    object(1, "<<\r/Title (" + title +
                  ")\r/Author (Lumivex)\r/Creator  (Applicazione di prova)\r/Producer (PDFCreator van Lumivex)\r"
                  "/CreationDate (" + std::string(fixedDateText()) + ")\r>>\r\n");
    object(2, "<<\r/Type /Catalog\r/Pages 3 0 R\r/PageLayout /OneColumn\r/PageMode /UseNone\r/Lang (it) \r"
              "/ViewerPreferences << /HideToolbar false /DisplayDocTitle true /HideWindowUI false >>\r>>\r\n");
}

void ExpectedPdf::object(int n, const std::string& body)
{
    offsets_[n] = bytes.size();
    bytes += std::to_string(n) + " 0 obj\r\n" + body + "endobj\r\n";
}

std::string ExpectedPdf::finish(const std::string& resources, const std::string& tree)
{
    object(4, resources);
    object(3, tree);
    const std::size_t xref = bytes.size();
    const int highest = offsets_.rbegin()->first;
    bytes += "xref\r\n0 " + std::to_string(highest + 1) + "\r\n0000000000 65535 f\r\n";
    for (int n = 1; n <= highest; ++n) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n\r\n", offsets_.at(n));
        bytes += line;
    }
    bytes += "trailer\r<<\r/Size " + std::to_string(highest + 1) + "\r/Info 1 0 R\r/Root 2 0 R\r>>\r\n";
    bytes += "startxref\r" + std::to_string(xref) + "\r%%EOF\r\n";
    return bytes;
}

std::string pageTree(int count, const std::string& kids)
{
    return "<<\r/Type /Pages\r/Count " + std::to_string(count) +
           "\r/MediaBox [0 0 595.2 842]\r/CropBox [0 0 595.2 842]\r\r/Kids [" + kids + " ]\r/Resources 4 0 R\r>>\r\n";
}

std::string pageObject(int contents)
{
    return "<<\r/Type /Page\r/Parent 3 0 R\r/Contents " + std::to_string(contents) + " 0 R\r>>\r\n";
}

std::string streamObject(int lengthObject, const std::string& content)
{
    return "<< /Length " + std::to_string(lengthObject) + " 0 R >>\rstream\r\n" + content + "endstream\r\n";
}

namespace {
void le32(std::string& s, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void le16(std::string& s, std::uint16_t v)
{
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}
} // namespace

std::string makeBmp(int width, int height, int bpp, const std::vector<std::string>& rows,
                    const std::vector<std::uint32_t>& palette)
{
    const std::size_t stride = ((static_cast<std::size_t>(width) * bpp + 31) / 32) * 4;
    const std::size_t paletteBytes = bpp <= 8 ? (std::size_t(4) << bpp) : 0;
    const std::size_t offset = 54 + paletteBytes;
    std::string s = "BM";
    le32(s, static_cast<std::uint32_t>(offset + stride * height));
    le32(s, 0);
    le32(s, static_cast<std::uint32_t>(offset));
    le32(s, 40);
    le32(s, static_cast<std::uint32_t>(width));
    le32(s, static_cast<std::uint32_t>(height));
    le16(s, 1);
    le16(s, static_cast<std::uint16_t>(bpp));
    le32(s, 0);
    le32(s, static_cast<std::uint32_t>(stride * height));
    le32(s, 2835);
    le32(s, 2835);
    le32(s, 0);
    le32(s, 0);
    for (std::size_t k = 0; k < paletteBytes / 4; ++k)
        le32(s, k < palette.size() ? palette[k] : 0);   // 0x00RRGGBB: bytes blue, green, red, 0
    for (int y = 0; y < height; ++y) {
        std::string row = y < static_cast<int>(rows.size()) ? rows[y] : std::string();
        row.resize(stride, '\0');
        s += row;
    }
    return s;
}

void expectValidPdf(const std::string& path)
{
    QByteArray out, err;
    const int rc = test::runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), QString::fromStdString(path)},
                                 &out, &err);
    EXPECT_EQ(rc, 0) << "qpdf --check " << path << "\n" << out.toStdString() << err.toStdString();
    EXPECT_FALSE(out.toLower().contains("warning") || err.toLower().contains("warning"))
        << out.toStdString() << err.toStdString();
    // poppler refuses a document without pages ("Invalid page count 0") although the format
    // allows it; such documents are checked by qpdf alone.
    if (readFile(path).find("/Type /Pages\r/Count 0\r") != std::string::npos)
        return;
    out.clear();
    err.clear();
    const int rc2 = test::runTool(QStringLiteral("pdfinfo"), {QString::fromStdString(path)}, &out, &err);
    EXPECT_EQ(rc2, 0) << "pdfinfo " << path;
    EXPECT_TRUE(err.trimmed().isEmpty()) << "pdfinfo: " << err.toStdString();
}

} // namespace lumivex::pdftest

namespace lumivex::pdftest {

std::string pageContent(const std::function<void(PDFCreator&)>& draw, const std::function<void(PDFCreator&)>& setup)
{
    TempDir dir;
    const std::string path = dir.path("content.pdf");
    {
        PDFCreator p;
        fix(p);
        p.InitPDFFile(std::string_view(path));
        if (setup)
            setup(p);
        p.StartPage();
        draw(p);
        p.EndPage();
        p.ClosePDFFile();
    }
    expectValidPdf(path);
    const std::string bytes = readFile(path);
    const std::string head = " 0 R >>\rstream\r\n";
    const std::size_t at = bytes.rfind(head);
    const std::size_t end = bytes.find("endstream\r\n", at);
    if (at == std::string::npos || end == std::string::npos)
        return "(no content stream)";
    return bytes.substr(at + head.size(), end - at - head.size());
}

std::string courierFontObject(const std::string& name, int descriptor)
{
    std::string s = "<< /Type /Font \r/Subtype /TrueType\r/Name /" + name +
                    "\r/BaseFont /CourierNew\r/FirstChar 32\r/LastChar 255\r/FontDescriptor " +
                    std::to_string(descriptor) + " 0 R\r/Encoding /WinAnsiEncoding\r/Widths [\r\n";
    std::string line;
    for (int i = 0; i < 16; ++i)
        line += "600 ";
    for (int i = 0; i < 14; ++i)
        s += line + "\r\n";
    return s + "] >>\r\n";
}

std::string courierDescriptorObject()
{
    return "<<\r/Type /FontDescriptor\r/FontName /CourierNew\r/Flags 34 /FontBBox [-250 -300 720 1000] "
           "/MissingWidth 600 /StemV 109 /StemH 109 /ItalicAngle 0 /CapHeight 833 /XHeight 417 "
           "/Ascent 833 /Descent -300 /Leading 133 /MaxWidth 600 /AvgWidth 600\r>>\r\n";
}

} // namespace lumivex::pdftest
