// Rectangles, rounded rectangles, circles, arcs and pie slices.
#include "pdftestutil.h"

#include <algorithm>

namespace lumivex {
namespace {

using namespace pdftest;

const char* const kRoundedRectangle =
    "n\r\n25 0 m\r\n75 0 l\r\n88.75 0 100 11.25 100 25 c\r\n100 25 l\r\n100 38.75 88.75 50 75 50 c\r\n"
    "25 50 l\r\n11.25 50 0 38.75 0 25 c\r\n0 25 l\r\n0 11.25 11.25 0 25 0 c\r\nS\r\n";
const char* const kCircle =
    "0 -10 m\r\n5.5 -10 10 -5.5 10 0 c\r\n10 5.5 5.5 10 0 10 c\r\n-5.5 10 -10 5.5 -10 0 c\r\n"
    "-10 -5.5 -5.5 -10 0 -10 c\r\nS\r\n";
const char* const kArc = "n\r\n0 0 m\r\n10 0 m\r\n10 0 l\r\n7.071 7.071 l\r\n0 10 l\r\nS\r\n";
const char* const kPie = "n\r\n0 0 m\r\n10 0 l\r\n7.071 7.071 l\r\n0 10 l\r\n0 0 l\r\nf\r\n";

TEST(PdfShapes, ShapesPageByteForByte)
{
    TempDir dir;
    const std::string path = dir.path("shapes.pdf");
    {
        PDFCreator p;
        fix(p);
        p.InitPDFFile(std::string_view(path));
        p.StartPage();
        p.Rectangle(10, 20, 100, 50);
        p.Rectangle(0, 0, 100, 50, 1, 30);
        p.DrawCircle(0, 0, 10);
        p.Arc(0, 0, 10, 0, 90, 1, false, 0, 45);
        p.Arc(0, 0, 10, 0, 90, 1, false, 0, 45, 4);
        p.EndPage();
        p.ClosePDFFile();
    }
    const std::string content = std::string("n\r\n10 20 100 50 re\r\nS\r\n") + kRoundedRectangle + kCircle + kArc + kPie;
    ExpectedPdf e;
    e.object(5, pageObject(6));
    e.object(6, streamObject(7, content));
    e.object(7, std::to_string(content.size()) + "\r\n");
    EXPECT_EQ(readFile(path), e.finish("<<\r/ProcSet [/PDF /Text ]\r>>\r\n", pageTree(1, "5 0 R ")));
    expectValidPdf(path);
}

TEST(PdfShapes, ArcVariants)
{
    // Half the height, turned by 90 degrees.
    EXPECT_EQ(pageContent([](PDFCreator& p) { p.Arc(0, 0, 10, 0, 90, 0.5f, false, 90, 45); }),
              "n\r\n0 0 m\r\n0 10 m\r\n0 10 l\r\n-3.536 7.071 l\r\n-5 0 l\r\nS\r\n");
    // Clockwise from 90 down to 0.
    EXPECT_EQ(pageContent([](PDFCreator& p) { p.Arc(0, 0, 10, 90, 0, 1, false, 0, -45); }),
              "n\r\n0 0 m\r\n0 10 m\r\n0 10 l\r\n7.071 7.071 l\r\n10 0 l\r\nS\r\n");
    // A pie by its flag, closed and stroked.
    EXPECT_EQ(pageContent([](PDFCreator& p) { p.Arc(5, 5, 10, 0, 90, 1, true, 0, 90, 3); }),
              "n\r\n5 5 m\r\n15 5 l\r\n5 15 l\r\n5 5 l\r\nh\r\nS\r\n");
    // The defaults: n, two moves, 361 segments and S.
    const std::string full = pageContent([](PDFCreator& p) { p.Arc(0, 0, 10); });
    EXPECT_EQ(std::count(full.begin(), full.end(), '\n'), 365);
    EXPECT_EQ(full.substr(full.size() - 3), "S\r\n");
}

TEST(PdfShapes, ArcsThatWouldNeverEndAreRefused)
{
    const std::string content = pageContent([](PDFCreator& p) {
        auto expectRefused = [](auto&& call) {
            try {
                call();
                ADD_FAILURE() << "no error";
            } catch (const PdfError& e) {
                EXPECT_EQ(e.kind(), PdfError::Kind::Argument) << e.what();
            }
        };
        expectRefused([&] { p.Arc(0, 0, 10, 0, 90, 1, false, 0, 0); });
        expectRefused([&] { p.Arc(0, 0, 10, 90, 0, 1, false, 0, 0); });
        // At 2^25 a step of one degree no longer changes a float.
        expectRefused([&] { p.Arc(0, 0, 10, 33554432.0f, 33554500.0f, 1, false, 0, 1); });
        expectRefused([&] { p.Arc(0, 0, 10, -1e30f, 0, 1, false, 0, 1); });
        // A loop that does not start is fine: it draws only the centre move.
        p.Arc(0, 0, 10, 90, 0, 1, false, 0, 1);
    });
    EXPECT_EQ(content, "n\r\n0 0 m\r\nS\r\n");
}

TEST(PdfShapes, CurveArmAndTurnAreNotRoundedEarly)
{
    // The arm 1.19 × 0.55 is 0.6545 as a float only when the product is taken in double precision;
    // with a float factor it would be 0.6545001 and print 0.655.
    EXPECT_EQ(pageContent([](PDFCreator& p) { p.DrawCircle(0, 0, 1.19f); }),
              "0 -1.19 m\r\n0.654 -1.19 1.19 -0.654 1.19 0 c\r\n1.19 0.654 0.654 1.19 0 1.19 c\r\n"
              "-0.654 1.19 -1.19 0.654 -1.19 0 c\r\n-1.19 -0.654 -0.654 -1.19 0 -1.19 c\r\nS\r\n");
    // Corner radius 16.75: R - k is 7.538 (7.537 with the float factor).
    const std::string rounded = pageContent([](PDFCreator& p) { p.Rectangle(0, 0, 40, 40, 1, 16.75f); });
    EXPECT_NE(rounded.find("\r\n0 7.538 7.538 0 16.75 0 c\r\nS\r\n"), std::string::npos) << rounded;
    // The turning angle of an arc goes into its sine and cosine unrounded: the sine of
    // 24.2991 degrees is 0.41149998, which prints 0.412 (0.411 from a float angle).
    EXPECT_EQ(pageContent([](PDFCreator& p) { p.Arc(0, 0, 1, 0, 0, 1, false, 24.2991f, 1); }),
              "n\r\n0 0 m\r\n0.911 0.412 m\r\n0.911 0.412 l\r\nS\r\n");
}

TEST(PdfShapes, RoundedRectangleInMillimetres)
{
    // Corners computed in the client's unit, each coordinate converted on its own.
    const std::string content = pageContent([](PDFCreator& p) {
        p.ScaleMode(3);
        p.Rectangle(10, 10, 20, 10, 4, 2);
    });
    EXPECT_EQ(content.substr(0, 20), "n\r\n34.016 28.346 m\r\n");
    EXPECT_EQ(content.substr(content.size() - 3), "f\r\n");
}

} // namespace
} // namespace lumivex
