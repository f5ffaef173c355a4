// Images: BMP files read and checked, embedded raw or as ASCII85, and drawn.
#include "pdftestutil.h"

#include <QFile>
#include <filesystem>

namespace lumivex {
namespace {

using namespace pdftest;

std::string imageObject(const std::string& name, int w, int h, bool a85, const std::string& line2,
                        const std::string& data)
{
    return "<<\r/Type /XObject\r/Subtype /Image\r/Name /" + name + "\r/Width " + std::to_string(w) + "\r/Height " +
           std::to_string(h) + (a85 ? "\r/Filter /ASCII85Decode" : "") + "\r\n" + line2 + "\r\n>>\rstream\r\n" + data +
           "\rendstream\r\n";
}

const std::string kImageResources(const std::string& entries)
{
    return "<<\r/ProcSet [/PDF /Text /ImageB /ImageC /ImageI ]\r/XObject <<\r" + entries + "\r>>\r>>\r\n";
}

// 3 × 2 pixels, bottom row red, green, blue; top row white, black, grey. Rows of the file: 9 bytes
// of blue, green, red and 3 bytes of padding.
std::string bmp3x2()
{
    return makeBmp(3, 2, 24,
                   {std::string("\x00\x00\xFF\x00\xFF\x00\xFF\x00\x00", 9),
                    std::string("\xFF\xFF\xFF\x00\x00\x00\x80\x80\x80", 9)});
}
const std::string kRgb3x2("\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF\xFF\xFF\xFF\x00\x00\x00\x80\x80\x80", 18);

struct WholeFileCase {
    const char* label;
    bool a85;
    int width, height;
    std::string bmp;
    std::string data;   // the stream data as written
};

TEST(PdfImages, BmpEmbeddedByteForByte)
{
    const WholeFileCase cases[] = {
        {"1x1 raw", false, 1, 1, makeBmp(1, 1, 24, {std::string("\x1E\x14\x0A", 3)}), std::string("\x0A\x14\x1E", 3)},
        {"1x1 ascii85 black", true, 1, 1, makeBmp(1, 1, 24, {std::string(3, '\0')}), "!!!!~>"},
        {"3x2 raw", false, 3, 2, bmp3x2(), kRgb3x2},
        {"3x2 ascii85", true, 3, 2, bmp3x2(), PDFCreatorTestAccess::Ascii85Encode(
                                                   std::vector<std::uint8_t>(kRgb3x2.begin(), kRgb3x2.end()))},
    };
    for (const auto& c : cases) {
        TempDir dir;
        writeFile(dir.path("in.bmp"), c.bmp);
        const std::string path = dir.path("img.pdf");
        {
            PDFCreator p;
            fix(p);
            p.EncodeASCII85(c.a85);
            p.InitPDFFile(std::string_view(path));
            EXPECT_TRUE(p.LoadImgFromBMPFile("Img1", dir.path("in.bmp")));
            p.StartPage();
            p.DrawImg("Img1", 10, 700, 100, 50);
            p.EndPage();
            p.ClosePDFFile();
        }
        const std::string content = "q\r100  0 0 -50 10 700 cm\r/Img1 Do\rQ\r\n";
        ExpectedPdf e;
        e.object(5, imageObject("Img1", c.width, c.height, c.a85,
                                "/BitsPerComponent 8\r/ColorSpace /DeviceRGB\r/Length 6 0 R", c.data));
        e.object(6, std::to_string(c.data.size()) + "\r\n");
        e.object(7, pageObject(8));
        e.object(8, streamObject(9, content));
        e.object(9, std::to_string(content.size()) + "\r\n");
        EXPECT_EQ(readFile(path), e.finish(kImageResources("/Img1 5 0 R \r"), pageTree(1, "7 0 R ")))
            << c.label;
        expectValidPdf(path);
    }
}

TEST(PdfImages, PaletteImagesRawAndAscii85)
{
    // 8 bits, 20 pixels wide: rows of 20 bytes without padding; palette of 256 entries.
    std::vector<std::uint32_t> palette(256);
    for (int k = 0; k < 256; ++k)
        palette[k] = static_cast<std::uint32_t>(k * 0x010101);
    palette[1] = 0xFF0000;   // red
    std::string row(20, '\0');
    for (int x = 0; x < 20; ++x)
        row[x] = static_cast<char>(x);
    TempDir dir;
    writeFile(dir.path("p8.bmp"), makeBmp(20, 2, 8, {row, row}, palette));
    for (bool a85 : {false, true}) {
        for (int space : {0, 1}) {
            const std::string path = dir.path("pal.pdf");
            {
                PDFCreator p;
                fix(p);
                p.EncodeASCII85(a85);
                p.InitPDFFile(std::string_view(path));
                EXPECT_TRUE(p.LoadImgFromBMPFile("P", dir.path("p8.bmp"), space));
                p.StartPage();
                p.DrawImg("P", 0, 100, 100, 10);
                p.EndPage();
                p.ClosePDFFile();
            }
            const std::string bytes = readFile(path);
            expectValidPdf(path);
            const std::string spaceName = space ? "DeviceGray" : "DeviceRGB";
            EXPECT_NE(bytes.find("/BitsPerComponent 8\r/ColorSpace [/Indexed /" + spaceName +
                                 " 255 7 0 R]\r/Length 6 0 R\r\n"),
                      std::string::npos);
            std::vector<std::uint8_t> pal;
            for (int k = 0; k < 256; ++k) {
                const std::uint32_t v = palette[k];
                const int r = (v >> 16) & 255, g = (v >> 8) & 255, b = v & 255;
                if (space) {
                    const double grey = std::nearbyint(0.59 * g + 0.33 * r + 0.11 * b);
                    pal.push_back(static_cast<std::uint8_t>(std::min(255.0, grey)));
                } else {
                    pal.insert(pal.end(), {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                           static_cast<std::uint8_t>(b)});
                }
            }
            EXPECT_EQ(pal.size(), space ? 256u : 768u);
            const std::string data = a85 ? PDFCreatorTestAccess::Ascii85Encode(pal) : std::string(pal.begin(), pal.end());
            const std::string object7 = std::string("7 0 obj\r\n<<") + (a85 ? "/Filter /ASCII85Decode\r" : "") +
                                        "/Length " + std::to_string(data.size()) + " >>\rstream\r\n" + data +
                                        "\rendstream\r\nendobj\r\n";
            EXPECT_NE(bytes.find(object7), std::string::npos) << a85 << space;
        }
    }
}

TEST(PdfImages, LeggeBmpLayouts)
{
    TempDir dir;
    std::vector<std::uint8_t> buf, color;
    std::int32_t w = 0, h = 0;
    std::uint8_t bpp = 0;

    writeFile(dir.path("a.bmp"), bmp3x2());
    ASSERT_TRUE(PDFCreator::LeggeBMP(dir.path("a.bmp"), buf, color, w, h, bpp));
    EXPECT_EQ(std::string(buf.begin(), buf.end()), kRgb3x2);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(bpp, 24);
    // Grey: red 84, green 150, blue 28, white 255 (262.65 capped), black 0, grey 128 → 132.
    ASSERT_TRUE(PDFCreator::LeggeBMP(dir.path("a.bmp"), buf, color, w, h, bpp, 1));
    EXPECT_EQ(buf, (std::vector<std::uint8_t>{84, 150, 28, 255, 0, 132}));

    // 1 bit, 33 wide: rows of 8 bytes, 5 of them kept; 32 wide: 4 bytes, all kept.
    const std::string row33("\xAA\xBB\xCC\xDD\x80\x11\x22\x33", 8);
    writeFile(dir.path("b.bmp"), makeBmp(33, 2, 1, {row33, row33}, {0x000000, 0xFFFFFF}));
    ASSERT_TRUE(PDFCreator::LeggeBMP(dir.path("b.bmp"), buf, color, w, h, bpp));
    EXPECT_EQ(std::string(buf.begin(), buf.end()), std::string("\xAA\xBB\xCC\xDD\x80\xAA\xBB\xCC\xDD\x80", 10));
    EXPECT_EQ(color, (std::vector<std::uint8_t>{0, 0, 0, 255, 255, 255}));
    EXPECT_EQ(bpp, 1);
    writeFile(dir.path("c.bmp"), makeBmp(32, 1, 1, {"\x01\x02\x03\x04"}, {0, 0xFF}));
    ASSERT_TRUE(PDFCreator::LeggeBMP(dir.path("c.bmp"), buf, color, w, h, bpp, 1));
    EXPECT_EQ(std::string(buf.begin(), buf.end()), "\x01\x02\x03\x04");
    EXPECT_EQ(color, (std::vector<std::uint8_t>{0, 28}));

    // 4 bits, 3 wide: 2 bytes per row kept of 4.
    writeFile(dir.path("d.bmp"), makeBmp(3, 1, 4, {"\x12\x30\x77\x77"}));
    ASSERT_TRUE(PDFCreator::LeggeBMP(dir.path("d.bmp"), buf, color, w, h, bpp));
    EXPECT_EQ(std::string(buf.begin(), buf.end()), "\x12\x30");
    EXPECT_EQ(color.size(), 48u);
}

TEST(PdfImages, FilesThatDoNotFitAreRefusedAndChangeNothing)
{
    auto patch32 = [](std::string s, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    auto patch16 = [](std::string s, std::size_t at, std::uint16_t v) {
        s[at] = static_cast<char>(v & 0xFF);
        s[at + 1] = static_cast<char>(v >> 8);
        return s;
    };
    const std::string good = bmp3x2();
    struct Case {
        const char* label;
        std::string bytes;
    } cases[] = {
        {"not BM", "XY" + good.substr(2)},
        {"empty", ""},
        {"short", good.substr(0, 40)},
        {"header only", good.substr(0, 54)},
        {"data cut short", good.substr(0, good.size() - 1)},
        {"RLE compressed", patch32(good, 30, 1)},
        {"bit fields", patch32(good, 30, 3)},
        {"16 bits", patch16(good, 28, 16)},
        {"32 bits", patch16(good, 28, 32)},
        {"2 bits", patch16(good, 28, 2)},
        {"core header", patch32(good, 14, 12)},
        {"huge width", patch32(good, 18, 0x7FFFFFFF)},
        {"huge height", patch32(good, 22, 100000)},
        {"claims a large picture", patch32(patch32(good, 18, 6000), 22, 4000)},
        {"top-down", patch32(good, 22, static_cast<std::uint32_t>(-2))},
        {"zero width", patch32(good, 18, 0)},
        {"data offset past the end", patch32(good, 10, 0xFFFFFF00u)},
        {"palette past the end", patch16(makeBmp(1, 1, 24, {"abc"}), 28, 8)},
    };
    TempDir dir;
    const std::string emptyDoc = [&] {
        PDFCreator p;
        fix(p);
        p.InitPDFFile(std::string_view(dir.path("ref.pdf")));
        p.ClosePDFFile();
        return readFile(dir.path("ref.pdf"));
    }();
    expectValidPdf(dir.path("ref.pdf"));   // every refused load below must leave exactly this file
    for (const auto& c : cases) {
        writeFile(dir.path("bad.bmp"), c.bytes);
        std::vector<std::uint8_t> buf{1, 2}, color{3};
        std::int32_t w = 7, h = 8;
        std::uint8_t bpp = 9;
        EXPECT_FALSE(PDFCreator::LeggeBMP(dir.path("bad.bmp"), buf, color, w, h, bpp)) << c.label;
        EXPECT_EQ(buf, (std::vector<std::uint8_t>{1, 2})) << c.label;
        EXPECT_EQ(color, (std::vector<std::uint8_t>{3}));
        EXPECT_EQ(w, 7);
        EXPECT_EQ(h, 8);
        EXPECT_EQ(bpp, 9);

        const std::string path = dir.path("doc.pdf");
        PDFCreator p;
        fix(p);
        p.InitPDFFile(std::string_view(path));
        EXPECT_FALSE(p.LoadImgFromBMPFile("Img1", dir.path("bad.bmp"))) << c.label;
        p.ClosePDFFile();
        EXPECT_EQ(readFile(path), emptyDoc) << c.label;
    }
    // A file that is not there, and a folder.
    std::vector<std::uint8_t> buf, color;
    std::int32_t w = 0, h = 0;
    std::uint8_t bpp = 0;
    EXPECT_FALSE(PDFCreator::LeggeBMP(dir.path("missing.bmp"), buf, color, w, h, bpp));
    EXPECT_FALSE(PDFCreator::LeggeBMP(dir.root(), buf, color, w, h, bpp));
}

TEST(PdfImages, BuffersThatDoNotFitTheirSizeAreRefused)
{
    TempDir dir;
    const std::string path = dir.path("buf.pdf");
    PDFCreator p;
    fix(p);
    p.InitPDFFile(std::string_view(path));
    const std::vector<std::uint8_t> rgb(18, 0);
    EXPECT_FALSE(p.LoadImgFromBuffer("A", rgb, {}, 3, 3, 24));          // needs 27 bytes
    EXPECT_FALSE(p.LoadImgFromBuffer("A", rgb, {}, 3, 2, 16));          // no such depth
    EXPECT_FALSE(p.LoadImgFromBuffer("A", rgb, {}, 0, 2, 24));
    EXPECT_FALSE(p.LoadImgFromBuffer("A", rgb, {}, 3, -2, 24));
    EXPECT_FALSE(p.LoadImgFromBuffer("A", {0, 0}, {0, 0, 0}, 3, 2, 1));  // palette of 1 entry, not 2
    EXPECT_FALSE(p.LoadImgFromBuffer("A", rgb, {}, 3, 2, 24, 1));       // grey wants 6 bytes
    EXPECT_TRUE(p.LoadImgFromBuffer("A", {0, 0, 0, 0, 0, 0}, {}, 3, 2, 24, 1));
    EXPECT_TRUE(p.LoadImgFromBuffer("B", {0x40, 0x80}, {0, 0, 0, 255, 255, 255}, 3, 2, 1));
    p.ClosePDFFile();
    const std::string bytes = readFile(path);
    EXPECT_NE(bytes.find("/Name /A\r/Width 3\r/Height 2\r\n/BitsPerComponent 8\r/ColorSpace /DeviceGray\r/Length 6 0 R"),
              std::string::npos);
    EXPECT_NE(bytes.find("/BitsPerComponent 1\r/ColorSpace [/Indexed /DeviceRGB 1 9 0 R]\r/Length 8 0 R"),
              std::string::npos);
    EXPECT_NE(bytes.find("/XObject <<\r/A 5 0 R \r/B 7 0 R \r\r>>"), std::string::npos);
    expectValidPdf(path);
}

TEST(PdfImages, DrawImgWritesOneNumberForTheHeight)
{
    const std::string content = pageContent(
        [](PDFCreator& p) {
            p.DrawImg("Img1", 10, 700, 100, 50);
            p.DrawImg("Img1", 10, 700, 100, -50);    // extends upward: one number, not "--50"
            p.DrawImg("Img1", 10, 700, 100, 0);
            p.ScaleMode(3);
            p.DrawImg("Img1", 10, 20, 30, 40);
        },
        [](PDFCreator& p) { p.LoadImgFromBuffer("Img1", {1, 2, 3}, {}, 1, 1, 24); });
    EXPECT_EQ(content,
              "q\r100  0 0 -50 10 700 cm\r/Img1 Do\rQ\r\n"
              "q\r100  0 0 50 10 700 cm\r/Img1 Do\rQ\r\n"
              "q\r100  0 0 -0 10 700 cm\r/Img1 Do\rQ\r\n"
              "q\r85.039  0 0 -113.386 28.346 56.693 cm\r/Img1 Do\rQ\r\n");
}

// The page rendered by pdftoppm shows the pixels of the BMP.
TEST(PdfImages, RenderedPageShowsTheBmpPixels)
{
    TempDir dir;
    writeFile(dir.path("in.bmp"), bmp3x2());
    for (bool a85 : {false, true}) {
        const std::string path = dir.path("render.pdf");
        {
            PDFCreator p;
            fix(p);
            p.EncodeASCII85(a85);
            p.PaperWidth(30);
            p.PaperHeight(20);
            p.InitPDFFile(std::string_view(path));
            ASSERT_TRUE(p.LoadImgFromBMPFile("Img1", dir.path("in.bmp")));
            p.StartPage();
            p.DrawImg("Img1", 0, 20, 30, 20);
            p.EndPage();
            p.ClosePDFFile();
        }
        expectValidPdf(path);
        QByteArray out, err;
        const QString prefix = QString::fromStdString(dir.path("page"));
        ASSERT_EQ(test::runTool(QStringLiteral("pdftoppm"),
                                {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-singlefile"),
                                 QString::fromStdString(path), prefix},
                                &out, &err),
                  0)
            << err.toStdString();
        QFile f(prefix + QStringLiteral(".ppm"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray ppm = f.readAll();
        // P6, width, height, 255, then RGB bytes.
        const QList<QByteArray> head = ppm.left(32).split('\n');
        ASSERT_EQ(head[0], "P6");
        const QList<QByteArray> size = head[1].split(' ');
        const int pw = size[0].toInt(), ph = size[1].toInt();
        ASSERT_EQ(pw, 30);
        ASSERT_EQ(ph, 20);
        const int dataStart = static_cast<int>(head[0].size() + head[1].size() + head[2].size() + 3);
        auto pixel = [&](int x, int y) {
            const auto* d = reinterpret_cast<const unsigned char*>(ppm.constData()) + dataStart + 3 * (y * pw + x);
            return std::vector<int>{d[0], d[1], d[2]};
        };
        // Top row of the picture: white, black, grey; bottom row: red, green, blue.
        const std::vector<std::vector<int>> expected[2] = {
            {{255, 255, 255}, {0, 0, 0}, {128, 128, 128}},
            {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
        };
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col)
                EXPECT_EQ(pixel(col * 10 + 5, row * 10 + 5), expected[row][col]) << "a85 " << a85 << " " << col << "," << row;
    }
}

} // namespace
} // namespace lumivex
