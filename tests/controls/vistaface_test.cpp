// The face of the hover button, pixel by pixel, for each look.
#include "controls/vistaface.h"
#include "platform/pixels.h"
#include "platform/vb.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace lumivex;
using namespace lumivex::controls;

namespace {

struct Triple {
    int r, g, b;
};
struct ColourRow {
    const char* name;
    Triple look[5];   // normal, hover, pressed, focused, disabled
};

// The colour tables of the looks, one row per colour.
const ColourRow kColours[] = {
    {"V0", {{242, 242, 242}, {234, 246, 253}, {228, 243, 251}, {236, 245, 250}, {244, 244, 244}}},
    {"V1", {{235, 235, 235}, {217, 240, 252}, {196, 229, 246}, {230, 242, 248}, {244, 244, 244}}},
    {"V2", {{221, 221, 221}, {190, 230, 253}, {152, 209, 239}, {206, 231, 244}, {244, 244, 244}}},
    {"V3", {{207, 207, 207}, {167, 217, 245}, {104, 179, 219}, {187, 219, 237}, {244, 244, 244}}},
    {"V4", {{251, 251, 251}, {249, 253, 254}, {176, 195, 206}, {52, 213, 254}, {252, 252, 252}}},
    {"V5", {{250, 250, 250}, {245, 251, 254}, {154, 186, 203}, {51, 212, 253}, {252, 252, 252}}},
    {"V6", {{246, 246, 246}, {239, 249, 254}, {120, 170, 197}, {56, 210, 252}, {252, 252, 252}}},
    {"V7", {{243, 243, 243}, {233, 246, 253}, {85, 146, 181}, {42, 207, 250}, {252, 252, 252}}},
    {"L0", {{112, 112, 112}, {60, 127, 177}, {44, 98, 139}, {60, 127, 177}, {173, 178, 181}}},
    {"L1", {{252, 252, 252}, {250, 253, 254}, {158, 176, 186}, {52, 213, 254}, {252, 252, 252}}},
    {"L2", {{144, 144, 144}, {102, 147, 181}, {57, 89, 113}, {160, 190, 212}, {183, 187, 190}}},
    {"L3", {{119, 119, 119}, {66, 131, 179}, {46, 96, 134}, {86, 143, 186}, {175, 180, 183}}},
    {"L4", {{135, 136, 136}, {88, 138, 175}, {51, 86, 113}, {158, 188, 211}, {177, 181, 184}}},
    {"L5", {{145, 145, 145}, {105, 157, 195}, {58, 104, 138}, {50, 146, 195}, {192, 195, 198}}},
    {"L6", {{232, 232, 232}, {223, 235, 243}, {134, 157, 171}, {44, 199, 243}, {241, 242, 242}}},
    {"L7", {{117, 117, 117}, {62, 128, 178}, {44, 95, 134}, {83, 142, 185}, {174, 179, 182}}},
    {"L8", {{234, 234, 234}, {225, 237, 244}, {134, 157, 171}, {45, 200, 244}, {242, 242, 243}}},
    {"L9", {{250, 250, 250}, {247, 251, 254}, {186, 203, 213}, {107, 223, 253}, {251, 251, 251}}},
    {"L10", {{112, 112, 112}, {62, 128, 178}, {44, 98, 139}, {60, 127, 177}, {173, 178, 181}}},
    {"L11", {{252, 252, 252}, {249, 253, 254}, {170, 188, 199}, {52, 213, 254}, {252, 252, 252}}},
    {"L12", {{134, 134, 134}, {87, 138, 175}, {75, 117, 147}, {155, 187, 210}, {176, 181, 184}}},
    {"L13", {{117, 117, 117}, {62, 128, 178}, {46, 100, 140}, {81, 140, 184}, {174, 179, 182}}},
    {"L14", {{136, 136, 136}, {90, 139, 176}, {71, 110, 140}, {158, 188, 211}, {177, 182, 185}}},
    {"L15", {{143, 143, 143}, {100, 155, 195}, {47, 100, 138}, {50, 145, 194}, {192, 195, 198}}},
    {"L16", {{228, 228, 228}, {212, 231, 243}, {99, 172, 211}, {37, 197, 242}, {243, 243, 244}}},
    {"L17", {{117, 117, 117}, {62, 129, 178}, {45, 97, 136}, {83, 142, 185}, {174, 179, 182}}},
    {"L18", {{226, 226, 226}, {211, 230, 242}, {85, 146, 181}, {37, 196, 241}, {242, 242, 243}}},
    {"L19", {{236, 236, 236}, {220, 240, 251}, {109, 181, 220}, {84, 210, 247}, {251, 251, 251}}},
    {"L20", {{243, 243, 243}, {232, 245, 252}, {104, 179, 219}, {41, 206, 250}, {252, 252, 252}}},
};

int colour(const char* name, int look)
{
    for (const ColourRow& row : kColours)
        if (std::strcmp(row.name, name) == 0)
            return vbRgb(row.look[look].r, row.look[look].g, row.look[look].b);
    ADD_FAILURE() << "no colour " << name;
    return -1;
}

int L(int i, int look) { return colour(("L" + std::to_string(i)).c_str(), look); }
int V(int i, int look) { return colour(("V" + std::to_string(i)).c_str(), look); }

// Row i of n of a gradient, channel by channel on 16-bit values.
int gradient(int top, int bottom, int i, int n)
{
    auto ch = [&](int shift) {
        const int t = (top >> shift) & 0xFF, b = (bottom >> shift) & 0xFF;
        return (t * 256 + (b - t) * 256 * i / n) >> 8;
    };
    return vbRgb(ch(0), ch(8), ch(16));
}

// What the face shows at (x, y): the last thing drawn there wins, so the checks run from the
// corner pixels (drawn last) back to the background.
int expectedPixel(int x, int y, int W, int H, int S, int look, int back)
{
    const int mx = x < W / 2 ? x : W - 1 - x;   // the right corners mirror the left ones
    static const int top[10][3] = {{2, 1, 0}, {3, 2, 0}, {4, 0, 1}, {5, 1, 1}, {6, 2, 1},
                                   {7, 0, 2}, {8, 1, 2}, {9, 2, 2}, {10, 0, 3}, {11, 1, 3}};
    static const int bottom[8][3] = {{12, 1, 1}, {13, 2, 1}, {14, 0, 2}, {15, 1, 2},
                                     {16, 2, 2}, {17, 0, 3}, {18, 1, 3}, {19, 2, 3}};
    for (const auto& c : top)
        if (mx == c[1] && y == c[2])
            return L(c[0], look);
    for (const auto& c : bottom)
        if (mx == c[1] && y == H - c[2])
            return L(c[0], look);
    if (x == 0 || y == 0 || x == W - 1 || y == H - 1)
        return L(0, look);
    const bool inner = x >= 3 && x <= W - 4;
    if (y == 1 && inner)
        return L(1, look);
    if (y == H - 2 && inner)
        return L(20, look);
    if (look == 2) {
        if (y == 2 && ((x >= 3 && x <= 6) || (x >= W - 7 && x <= W - 4)))
            return vbRgb(220, 237, 246);
        if (y == H - 3 && x >= 3 && x <= 6)
            return vbRgb(109, 181, 220);
        if (y == 3 && (x == 2 || x == W - 3))
            return vbRgb(220, 237, 245);
    }
    if (look == 3) {
        if (y == 2 && inner)
            return vbRgb(166, 233, 251);
        if (y == H - 3 && inner)
            return vbRgb(132, 213, 239);
        if (x == 2 || x == W - 3) {
            if (y >= 3 && y < S)
                return gradient(vbRgb(165, 232, 251), vbRgb(161, 230, 249), y - 3, S - 3);
            if (y >= S && y <= H - 4)
                return gradient(vbRgb(146, 222, 245), vbRgb(133, 213, 240), y - S, H - 3 - S);
        }
    }
    if (x >= 2 && x <= W - 3) {
        if (y >= 2 && y < S)
            return gradient(V(0, look), V(1, look), y - 2, S - 2);
        if (y >= S && y <= H - 3)
            return gradient(V(2, look), V(3, look), y - S, H - 2 - S);
    }
    if (x == 1 || x == W - 2) {
        if (y >= 3 && y < S)
            return gradient(V(4, look), V(5, look), y - 3, S - 3);
        if (y >= S && y <= H - 4)
            return gradient(V(6, look), V(7, look), y - S, H - 3 - S);
    }
    return back;
}

FaceInput plainFace(int look)
{
    FaceInput in;
    in.state = look;
    in.backColor = vbRgb(1, 2, 3);
    in.enabled = look != kStateDisabled;
    in.pressed = look == kStatePressed;
    return in;
}

QImage drawn(int w, int h, const FaceInput& in)
{
    QImage img = makeFaceBuffer(w, h);
    img.fill(Qt::magenta);
    drawButtonFace(img, in);
    return img;
}

} // namespace

TEST(ButtonFace, SplitRowIsHeightOverTwoPointTwoRounded)
{
    const std::pair<int, int> cases[] = {{22, 10}, {24, 11}, {25, 11}, {28, 13}, {31, 14}, {34, 15}, {12, 5}};
    for (auto [h, s] : cases)
        EXPECT_EQ(splitRow(h), s) << h;
}

TEST(ButtonFace, EveryLookOnASmallButtonMatchesPixelForPixel)
{
    const int W = 14, H = 12, S = 5;
    for (int look = 0; look < 5; ++look) {
        const QImage img = drawn(W, H, plainFace(look));
        int wrong = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const int want = expectedPixel(x, y, W, H, S, look, vbRgb(1, 2, 3));
                if (pointVb(img, x, y) != want && ++wrong <= 5)
                    ADD_FAILURE() << "look " << look << " (" << x << ", " << y << "): " << std::hex
                                  << pointVb(img, x, y) << " want " << want;
            }
        EXPECT_EQ(wrong, 0) << "look " << look;
    }
}

TEST(ButtonFace, NormalLookOfAStandardButton)
{
    const QImage img = drawn(75, 22, plainFace(kStateNormal));
    const int upper[] = {242, 241, 240, 239, 238, 237, 236, 235};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(pointVb(img, 30, 2 + i), vbRgb(upper[i], upper[i], upper[i])) << "row " << 2 + i;
    const int lower[] = {221, 219, 218, 216, 215, 214, 212, 211, 209, 208};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(pointVb(img, 30, 10 + i), vbRgb(lower[i], lower[i], lower[i])) << "row " << 10 + i;
    for (int x = 3; x <= 71; ++x)
        ASSERT_EQ(pointVb(img, x, 1), vbRgb(252, 252, 252)) << x;
    EXPECT_EQ(pointVb(img, 2, 1), vbRgb(232, 232, 232));    // corner pixels L6
    EXPECT_EQ(pointVb(img, 72, 1), vbRgb(232, 232, 232));
    EXPECT_EQ(pointVb(img, 0, 1), vbRgb(135, 136, 136));    // L4, not a pure grey
    EXPECT_EQ(pointVb(img, 74, 1), vbRgb(135, 136, 136));
    EXPECT_EQ(pointVb(img, 40, 0), vbRgb(112, 112, 112));
    EXPECT_EQ(pointVb(img, 40, 21), vbRgb(112, 112, 112));
    EXPECT_EQ(pointVb(img, 0, 11), vbRgb(112, 112, 112));
    EXPECT_EQ(pointVb(img, 0, 0), vbRgb(112, 112, 112));    // outside the outline, still drawn
    EXPECT_EQ(pointVb(img, 40, 20), vbRgb(243, 243, 243)); // line above the bottom edge
}

TEST(ButtonFace, PressedAccentsAreNotMirroredAtTheBottomRight)
{
    const QImage img = drawn(75, 22, plainFace(kStatePressed));
    EXPECT_EQ(pointVb(img, 6, 2), vbRgb(220, 237, 246));
    EXPECT_EQ(pointVb(img, 68, 2), vbRgb(220, 237, 246));
    EXPECT_EQ(pointVb(img, 71, 2), vbRgb(220, 237, 246));
    EXPECT_EQ(pointVb(img, 3, 19), vbRgb(109, 181, 220));
    EXPECT_EQ(pointVb(img, 6, 19), vbRgb(109, 181, 220));
    EXPECT_NE(pointVb(img, 71, 19), vbRgb(109, 181, 220));
    EXPECT_EQ(pointVb(img, 72, 3), vbRgb(220, 237, 245));
}

TEST(ButtonFace, NoBackgroundLeavesOutTheFaceOnlyInNormalFocusedAndDisabled)
{
    for (int look = 0; look < 5; ++look) {
        FaceInput in = plainFace(look);
        in.noBackground = true;
        const QImage img = drawn(14, 12, in);
        if (look == kStateHover || look == kStatePressed) {
            EXPECT_EQ(img, drawn(14, 12, plainFace(look))) << look;
        } else {
            QImage back = makeFaceBuffer(14, 12);
            back.fill(vbColorToRgb(vbRgb(1, 2, 3)));
            EXPECT_EQ(img, back) << look;
        }
    }
}

namespace {

// A picture of `frames` frames of width fw and height ph; pixel (x, y) of frame f has the
// colour (10 + f, x, y), so every copied pixel tells where it came from.
QImage framedPicture(int frames, int fw, int ph)
{
    QImage pic(frames * fw, ph, QImage::Format_RGB32);
    for (int f = 0; f < frames; ++f)
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < fw; ++x)
                psetVb(pic, f * fw + x, y, vbRgb(10 + f, x, y));
    return pic;
}

struct Placed {
    int left = -1, top = -1, right = -1, bottom = -1;   // columns and rows covered (inclusive)
    int frame = -1, firstX = -1, firstY = -1;            // source of the top-left copied pixel
};

Placed findPicture(const QImage& img)
{
    Placed p;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const VbChannels c = splitVbColor(pointVb(img, x, y));
            if (c.red < 10 || c.red > 12 || c.green > 60 || c.blue > 60)
                continue;
            if (p.left < 0) {
                p.left = p.right = x;
                p.top = p.bottom = y;
                p.frame = c.red - 10;
                p.firstX = c.green;
                p.firstY = c.blue;
            }
            p.left = std::min(p.left, x);
            p.right = std::max(p.right, x);
            p.bottom = std::max(p.bottom, y);
        }
    return p;
}

FaceInput withPicture(const QImage& pic, int frames)
{
    FaceInput in = plainFace(kStateNormal);
    in.picture = measurePicture(pic);
    in.pictures = frames;
    in.useMaskColor = false;
    return in;
}

} // namespace

TEST(ButtonPicture, CentredWithoutCaptionHalfPositionsRoundToEven)
{
    // W 20, frame 5 wide: x = 7.5 -> 8; H 12, picture 4 high: y = 4.
    const Placed p = findPicture(drawn(20, 12, withPicture(framedPicture(1, 5, 4), 1)));
    EXPECT_EQ(p.left, 8);
    EXPECT_EQ(p.right, 12);
    EXPECT_EQ(p.top, 4);
    EXPECT_EQ(p.bottom, 7);
    EXPECT_EQ(p.firstX, 0);
    // W 21, frame 4 wide (8 wide in two frames): x = 8.5 -> 8.
    const Placed q = findPicture(drawn(21, 12, withPicture(framedPicture(2, 4, 4), 2)));
    EXPECT_EQ(q.left, 8);
    EXPECT_EQ(q.right, 11);
    EXPECT_EQ(q.frame, 0);
}

TEST(ButtonPicture, TooWideAndTooTallPicturesAreCutToTheInnerArea)
{
    // Without a caption a frame wider than W - 6 covers exactly columns 3 to W - 4: a 30-wide
    // frame on a 20-wide button starts at x = -5, so 8 columns are cut on the left.
    const Placed p = findPicture(drawn(20, 30, withPicture(framedPicture(1, 30, 40), 1)));
    EXPECT_EQ(p.left, 3);
    EXPECT_EQ(p.right, 16);
    EXPECT_EQ(p.firstX, 8);
    // 40 high on a 30-high button: y = -5, cut to rows 3 to 26.
    EXPECT_EQ(p.top, 3);
    EXPECT_EQ(p.bottom, 26);
    EXPECT_EQ(p.firstY, 8);
}

TEST(ButtonPicture, FramesFollowEnabledAndPressed)
{
    const QImage pic = framedPicture(3, 4, 4);
    FaceInput disabled = withPicture(pic, 2);
    disabled.state = kStateDisabled;
    disabled.enabled = false;
    EXPECT_EQ(findPicture(drawn(20, 12, disabled)).frame, 1);

    FaceInput pressedTwo = withPicture(pic, 2);
    pressedTwo.state = kStatePressed;
    pressedTwo.pressed = true;
    EXPECT_EQ(findPicture(drawn(20, 12, pressedTwo)).frame, 0);

    FaceInput pressedThree = withPicture(pic, 3);
    pressedThree.state = kStatePressed;
    pressedThree.pressed = true;
    EXPECT_EQ(findPicture(drawn(20, 12, pressedThree)).frame, 2);

    FaceInput disabledThree = withPicture(pic, 3);
    disabledThree.state = kStateDisabled;
    disabledThree.enabled = false;
    disabledThree.pressed = true;
    EXPECT_EQ(findPicture(drawn(20, 12, disabledThree)).frame, 1);
}

TEST(ButtonPicture, PictureOffsetMovesThePictureOnlyWhilePressed)
{
    const QImage pic = framedPicture(1, 4, 4);
    FaceInput in = withPicture(pic, 1);
    in.pictureOffset = 2;
    const Placed still = findPicture(drawn(20, 12, in));
    EXPECT_EQ(still.left, 8);
    EXPECT_EQ(still.top, 4);
    in.state = kStatePressed;
    in.pressed = true;
    const Placed moved = findPicture(drawn(20, 12, in));
    EXPECT_EQ(moved.left, 10);
    EXPECT_EQ(moved.top, 6);
    // Moved so far that the right edge is cut at W - 4 (on a tall button) ...
    FaceInput tall = withPicture(pic, 1);
    tall.state = kStatePressed;
    tall.pressed = true;
    tall.pictureOffset = 6;
    const Placed right = findPicture(drawn(20, 30, tall));
    EXPECT_EQ(right.left, 14);
    EXPECT_EQ(right.right, 16);
    EXPECT_EQ(right.top, 19);
    EXPECT_EQ(right.bottom, 22);
    // ... or the bottom edge at H - 4 (on a wide one).
    tall.pictureOffset = 3;
    const Placed bottom = findPicture(drawn(40, 12, tall));
    EXPECT_EQ(bottom.left, 21);
    EXPECT_EQ(bottom.right, 24);
    EXPECT_EQ(bottom.top, 7);
    EXPECT_EQ(bottom.bottom, 8);
}

TEST(ButtonPicture, MaskColourPixelsAreTransparentOnlyWhenAskedFor)
{
    QImage pic = framedPicture(1, 4, 4);
    psetVb(pic, 1, 1, 0x00FF00);
    FaceInput in = withPicture(pic, 1);
    in.maskColor = 0x00FF00;
    const QImage face = drawn(20, 12, plainFace(kStateNormal));
    in.useMaskColor = true;
    EXPECT_EQ(pointVb(drawn(20, 12, in), 9, 5), pointVb(face, 9, 5));
    EXPECT_EQ(pointVb(drawn(20, 12, in), 10, 5), vbRgb(10, 2, 1));
    in.useMaskColor = false;
    EXPECT_EQ(pointVb(drawn(20, 12, in), 9, 5), 0x00FF00);
}

TEST(ButtonPicture, MissingOrEmptyPictureDrawsNothingAndCutsNothing)
{
    QImage img = drawn(20, 12, plainFace(kStateNormal));
    FaceInput none = plainFace(kStateNormal);
    EXPECT_EQ(drawButtonPicture(img, none, 0), 0);
    EXPECT_TRUE(measurePicture(QImage()).isNull());
    EXPECT_TRUE(measurePicture(QImage(0, 5, QImage::Format_RGB32)).isNull());
    // The left cut is returned for the caption: a 30-wide frame on W 20 loses 8 columns.
    QImage wide = makeFaceBuffer(20, 12);
    EXPECT_EQ(drawButtonPicture(wide, withPicture(framedPicture(1, 30, 4), 1), 0), 8);
}

TEST(ButtonPicture, PersistedFrameCountBelowOneCountsAsOne)
{
    const Placed p = findPicture(drawn(20, 12, withPicture(framedPicture(1, 5, 4), 0)));
    EXPECT_EQ(p.left, 8);
    EXPECT_EQ(p.right, 12);
}

TEST(ButtonCaption, TextStaysInsideItsBandAndIsGreyWhenDisabled)
{
    // Text pixels themselves depend on the font; what is checked is where text may go.
    const int W = 40, H = 22;
    for (int look : {kStateNormal, kStateDisabled}) {
        FaceInput in = plainFace(look);
        in.foreColor = vbRgb(255, 0, 0);
        in.font = QFont(QStringLiteral("Arial"));
        in.font.setPointSizeF(8.25);
        in.caption = QStringLiteral("WWWWWWWWWWWWWWWWWWWW");
        const QImage withText = drawn(W, H, in);
        const QImage bare = drawn(W, H, plainFace(look));
        bool changed = false, outside = false, red = false;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const int got = pointVb(withText, x, y);
                if (got == pointVb(bare, x, y))
                    continue;
                changed = true;
                outside |= x < 3 || x >= W - 3;
                const VbChannels c = splitVbColor(got);
                red |= c.red > c.green + 40;
            }
        EXPECT_TRUE(changed) << look;
        EXPECT_FALSE(outside) << look;
        EXPECT_EQ(red, look == kStateNormal) << look;
    }
}
