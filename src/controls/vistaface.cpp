#include "controls/vistaface.h"

#include "controls/surface.h"
#include "platform/pixels.h"
#include "platform/vb.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdint>

namespace lumivex::controls {

namespace {

// Per look: V0 upper band top, V1 upper band bottom, V2 lower band top, V3 lower band bottom,
// V4/V5 upper side strips top/bottom, V6/V7 lower side strips top/bottom; L0 border, L1 top
// highlight line, L2..L19 corner pixels, L20 bottom line.
const FaceScheme kSchemes[5] = {
    // 0 normal
    {{{242, 242, 242}, {235, 235, 235}, {221, 221, 221}, {207, 207, 207},
      {251, 251, 251}, {250, 250, 250}, {246, 246, 246}, {243, 243, 243}},
     {{112, 112, 112}, {252, 252, 252}, {144, 144, 144}, {119, 119, 119}, {135, 136, 136}, {145, 145, 145}, {232, 232, 232},
      {117, 117, 117}, {234, 234, 234}, {250, 250, 250}, {112, 112, 112}, {252, 252, 252}, {134, 134, 134}, {117, 117, 117},
      {136, 136, 136}, {143, 143, 143}, {228, 228, 228}, {117, 117, 117}, {226, 226, 226}, {236, 236, 236}, {243, 243, 243}}},
    // 1 hover
    {{{234, 246, 253}, {217, 240, 252}, {190, 230, 253}, {167, 217, 245},
      {249, 253, 254}, {245, 251, 254}, {239, 249, 254}, {233, 246, 253}},
     {{60, 127, 177}, {250, 253, 254}, {102, 147, 181}, {66, 131, 179}, {88, 138, 175}, {105, 157, 195}, {223, 235, 243},
      {62, 128, 178}, {225, 237, 244}, {247, 251, 254}, {62, 128, 178}, {249, 253, 254}, {87, 138, 175}, {62, 128, 178},
      {90, 139, 176}, {100, 155, 195}, {212, 231, 243}, {62, 129, 178}, {211, 230, 242}, {220, 240, 251}, {232, 245, 252}}},
    // 2 pressed
    {{{228, 243, 251}, {196, 229, 246}, {152, 209, 239}, {104, 179, 219},
      {176, 195, 206}, {154, 186, 203}, {120, 170, 197}, {85, 146, 181}},
     {{44, 98, 139}, {158, 176, 186}, {57, 89, 113}, {46, 96, 134}, {51, 86, 113}, {58, 104, 138}, {134, 157, 171},
      {44, 95, 134}, {134, 157, 171}, {186, 203, 213}, {44, 98, 139}, {170, 188, 199}, {75, 117, 147}, {46, 100, 140},
      {71, 110, 140}, {47, 100, 138}, {99, 172, 211}, {45, 97, 136}, {85, 146, 181}, {109, 181, 220}, {104, 179, 219}}},
    // 3 focused
    {{{236, 245, 250}, {230, 242, 248}, {206, 231, 244}, {187, 219, 237},
      {52, 213, 254}, {51, 212, 253}, {56, 210, 252}, {42, 207, 250}},
     {{60, 127, 177}, {52, 213, 254}, {160, 190, 212}, {86, 143, 186}, {158, 188, 211}, {50, 146, 195}, {44, 199, 243},
      {83, 142, 185}, {45, 200, 244}, {107, 223, 253}, {60, 127, 177}, {52, 213, 254}, {155, 187, 210}, {81, 140, 184},
      {158, 188, 211}, {50, 145, 194}, {37, 197, 242}, {83, 142, 185}, {37, 196, 241}, {84, 210, 247}, {41, 206, 250}}},
    // 4 disabled
    {{{244, 244, 244}, {244, 244, 244}, {244, 244, 244}, {244, 244, 244},
      {252, 252, 252}, {252, 252, 252}, {252, 252, 252}, {252, 252, 252}},
     {{173, 178, 181}, {252, 252, 252}, {183, 187, 190}, {175, 180, 183}, {177, 181, 184}, {192, 195, 198}, {241, 242, 242},
      {174, 179, 182}, {242, 242, 243}, {251, 251, 251}, {173, 178, 181}, {252, 252, 252}, {176, 181, 184}, {174, 179, 182},
      {177, 182, 185}, {192, 195, 198}, {243, 243, 244}, {174, 179, 182}, {242, 242, 243}, {251, 251, 251}, {252, 252, 252}}},
};

int colorOf(const Rgb8& c) { return vbRgb(c.r, c.g, c.b); }

constexpr Rgb8 kPressedTopAccent{220, 237, 246};
constexpr Rgb8 kPressedBottomAccent{109, 181, 220};
constexpr Rgb8 kPressedPixel{220, 237, 245};
constexpr Rgb8 kFocusTopLine{166, 233, 251};
constexpr Rgb8 kFocusBottomLine{132, 213, 239};
constexpr Rgb8 kFocusUpperTop{165, 232, 251};
constexpr Rgb8 kFocusUpperBottom{161, 230, 249};
constexpr Rgb8 kFocusLowerTop{146, 222, 245};
constexpr Rgb8 kFocusLowerBottom{133, 213, 240};
constexpr Rgb8 kDisabledText{131, 131, 131};

// A one-pixel line between two points of one row, both ends included.
void hline(QImage& img, int x1, int x2, int y, const Rgb8& c) { fillBoxVb(img, x1, y, x2, y, colorOf(c)); }

// The frame width of the picture: picture width / frames, not rounded.  A frame count below 1
// (only a persisted value can hold one) counts as 1.
double frameWidth(const FaceInput& in)
{
    return static_cast<double>(in.picture.width()) / std::max(in.pictures, 1);
}

} // namespace

const FaceScheme& faceScheme(int state) { return kSchemes[std::clamp(state, 0, 4)]; }

QImage measurePicture(const QImage& picture)
{
    if (picture.isNull() || picture.width() < 1 || picture.height() < 1)
        return {};
    return toWorkingFormat(picture);
}

int splitRow(int height) { return roundHalfEven(height / 2.2); }

QImage makeFaceBuffer(int width, int height)
{
    QImage img(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    img.setDotsPerMeterX(3780);   // 96 dots per inch
    img.setDotsPerMeterY(3780);
    return img;
}

int drawButtonPicture(QImage& img, const FaceInput& in, int textWidth)
{
    if (in.picture.isNull())
        return 0;
    const double W = img.width();
    const double H = img.height();
    const double ph = in.picture.height();
    const double fw = frameWidth(in);

    double x = in.caption.isEmpty() ? (W - fw) / 2 : (W - textWidth - fw - 5) / 2;
    double y = roundHalfEven((H - ph) / 2);
    if (in.pressed) {
        x += in.pictureOffset;
        y += in.pictureOffset;
    }
    // The right and bottom cuts use the position before the left and top cuts.
    double clipR = 0;
    if (x + fw > W - 3)
        clipR = (W - 3 - x) - fw;
    double clipL = 0;
    if (x < 3) {
        clipL = 3 - x;
        x = 3;
    }
    double clipB = 0;
    if (H - 3 < ph + y)
        clipB = roundHalfEven(H - 3 - y - ph);
    double clipT = 0;
    if (y < 3) {
        clipT = 3 - y;
        y = 3;
    }

    int frame = 0;
    if (in.pictures >= 2 && !in.enabled)
        frame = 1;
    if (in.pictures == 3 && in.enabled && in.pressed)
        frame = 2;

    std::optional<int> transparent;
    if (in.useMaskColor)
        transparent = in.maskColor;
    copyPicture(img, roundHalfEven(x), roundHalfEven(y), in.picture, roundHalfEven(frame * fw + clipL),
                roundHalfEven(clipT), roundHalfEven(fw - clipL + clipR), roundHalfEven(ph - clipT + clipB),
                transparent);
    return static_cast<std::int16_t>(roundHalfEven(clipL));
}

void drawButtonCaption(QImage& img, const FaceInput& in)
{
    const int W = img.width();
    const int H = img.height();

    // The wrapped text block as it would be laid out over the whole client width.
    int textWidth = 0;
    int textHeight = 0;
    if (!in.caption.isEmpty()) {
        const QFontMetrics fm(in.font, &img);
        const QRect block = fm.boundingRect(QRect(0, 0, W, H),
                                            Qt::TextWordWrap | Qt::AlignHCenter | Qt::TextShowMnemonic, in.caption);
        textWidth = block.width();
        textHeight = block.height();
    }

    const int clipL = drawButtonPicture(img, in, textWidth);

    int left = 3;
    if (!in.picture.isNull())
        left = roundHalfEven(frameWidth(in) + 8 - clipL);
    const int top = roundHalfEven((H - textHeight) / 2.0);
    const int right = W - 3;
    const int bottom = roundHalfEven((H + textHeight) / 2.0);
    if (in.caption.isEmpty() || right <= left || bottom <= top)
        return;

    const QRect band(left, top, right - left, bottom - top);
    QPainter p(&img);
    p.setFont(in.font);
    p.setPen(QColor(vbColorToRgb(in.enabled ? in.foreColor : colorOf(kDisabledText))));
    p.setClipRect(band);
    p.drawText(band,
               Qt::TextWordWrap | Qt::AlignTop | Qt::TextShowMnemonic | (clipL == 0 ? Qt::AlignHCenter : Qt::AlignLeft),
               in.caption);
}

void drawButtonFace(QImage& img, const FaceInput& in)
{
    if (img.isNull())
        return;
    const int W = img.width();
    const int H = img.height();
    const int state = std::clamp(in.state, 0, 4);

    if (in.noBackground && (state == kStateNormal || state == kStateFocused || state == kStateDisabled)) {
        img.fill(vbColorToRgb(in.backColor));
        drawButtonCaption(img, in);
        return;
    }

    const FaceScheme& s = faceScheme(state);
    img.fill(vbColorToRgb(in.backColor));

    const int S = splitRow(H);
    auto v = [&](int i) { return colorOf(s.v[i]); };
    fillVerticalGradient(img, 2, 2, W - 2, S, v(0), v(1));
    fillVerticalGradient(img, 2, S, W - 2, H - 2, v(2), v(3));
    fillVerticalGradient(img, 1, 3, 2, S, v(4), v(5));
    fillVerticalGradient(img, W - 2, 3, W - 1, S, v(4), v(5));
    fillVerticalGradient(img, 1, S, 2, H - 3, v(6), v(7));
    fillVerticalGradient(img, W - 2, S, W - 1, H - 3, v(6), v(7));

    if (state == kStatePressed) {
        hline(img, 3, 6, 2, kPressedTopAccent);
        hline(img, W - 7, W - 4, 2, kPressedTopAccent);
        hline(img, 3, 6, H - 3, kPressedBottomAccent);
        psetVb(img, 2, 3, colorOf(kPressedPixel));
        psetVb(img, W - 3, 3, colorOf(kPressedPixel));
    } else if (state == kStateFocused) {
        hline(img, 3, W - 4, 2, kFocusTopLine);
        hline(img, 3, W - 4, H - 3, kFocusBottomLine);
        for (int x : {2, W - 3}) {
            fillVerticalGradient(img, x, 3, x + 1, S, colorOf(kFocusUpperTop), colorOf(kFocusUpperBottom));
            fillVerticalGradient(img, x, S, x + 1, H - 3, colorOf(kFocusLowerTop), colorOf(kFocusLowerBottom));
        }
    }

    drawButtonCaption(img, in);

    // The border ring, the highlight line under the top edge and the line above the bottom edge.
    const int border = colorOf(s.l[0]);
    fillBoxVb(img, 0, 0, W - 1, 0, border);
    fillBoxVb(img, 0, H - 1, W - 1, H - 1, border);
    fillBoxVb(img, 0, 0, 0, H - 1, border);
    fillBoxVb(img, W - 1, 0, W - 1, H - 1, border);
    hline(img, 3, W - 4, 1, s.l[1]);
    hline(img, 3, W - 4, H - 2, s.l[20]);

    // Corner pixels: L2..L11 at the top corners, L12..L19 at the bottom corners; the right
    // corners mirror the left ones.
    static constexpr int kTop[10][2] = {{1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1},
                                        {0, 2}, {1, 2}, {2, 2}, {0, 3}, {1, 3}};
    static constexpr int kBottom[8][2] = {{1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}, {0, 3}, {1, 3}, {2, 3}};
    for (bool right : {false, true})
        for (int i = 0; i < 10; ++i)
            psetVb(img, right ? W - 1 - kTop[i][0] : kTop[i][0], kTop[i][1], colorOf(s.l[2 + i]));
    for (bool right : {false, true})
        for (int i = 0; i < 8; ++i)
            psetVb(img, right ? W - 1 - kBottom[i][0] : kBottom[i][0], H - kBottom[i][1], colorOf(s.l[12 + i]));
}

} // namespace lumivex::controls
