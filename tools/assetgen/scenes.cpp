// The scene pictures of the PicInPic folder (JPEG files named .pip) and the magazine cover's
// two sample portraits.  Each scene is drawn around the rectangle of the scene table that the
// working picture fills at full size: the frame, screen, poster or sign edge lies just outside
// it.  Scene 6's rack rod and scene 9's date are drawn by the program itself.
#include "asset.h"

#include "templates/scenes.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <functional>

namespace {

using lumivex::templates::sceneTable;

QRect fullRect(int scene) { return sceneTable()[static_cast<std::size_t>(scene)].full; }

void vertical(QPainter& p, const QRect& r, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

// A ring of the given thickness just outside r, lit from the top left.
void frameAround(QPainter& p, const QRect& r, int thickness, const QColor& c)
{
    const QRect outer = r.adjusted(-thickness, -thickness, thickness, thickness);
    p.fillRect(outer, c.darker(125));
    p.fillRect(QRect(outer.left(), outer.top(), outer.width(), thickness), c.lighter(115));
    p.fillRect(QRect(outer.left(), outer.top(), thickness, outer.height()), c.lighter(108));
    p.fillRect(r, QColor(128, 128, 128));   // always covered by the working picture
}

void shadowBehind(QPainter& p, const QRect& r, int offset)
{
    p.fillRect(r.translated(offset, offset), QColor(0, 0, 0, 70));
}

void label(QPainter& p, const QRect& r, const QString& text, int pixels, const QColor& c, bool bold = true,
           Qt::Alignment align = Qt::AlignCenter, const char* family = "Arial")
{
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(pixels);
    f.setBold(bold);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, align, text);
}

void textLines(QPainter& p, const QRect& area, int spacing, const QColor& c)
{
    for (int y = area.top(); y + 4 <= area.bottom(); y += spacing) {
        const int shorten = (y / spacing) % 5 == 4 ? area.width() / 3 : 0;
        p.fillRect(QRect(area.left(), y, area.width() - shorten, 4), c);
    }
}

void person(QPainter& p, int x, int y, double s, const QColor& clothes)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(205, 160, 130));
    p.drawEllipse(QPointF(x, y), 14 * s, 16 * s);
    p.setBrush(clothes);
    p.drawRoundedRect(QRectF(x - 24 * s, y + 18 * s, 48 * s, 80 * s), 12 * s, 12 * s);
    p.setBrush(QColor(50, 50, 70));
    p.drawRect(QRectF(x - 20 * s, y + 95 * s, 16 * s, 70 * s));
    p.drawRect(QRectF(x + 4 * s, y + 95 * s, 16 * s, 70 * s));
}

using Painter = std::function<void(QPainter&, const QRect& r, const QSize& size)>;

bool writeScene(const QString& path, QSize size, int scene, const Painter& paint)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p, scene > 0 ? fullRect(scene) : QRect(), size);
    p.end();
    return img.save(path, "JPEG", 90);
}

const QSize kLandscape(900, 675);

void market(QPainter& p, const QRect& r, const QSize& s)
{
    vertical(p, QRect(QPoint(0, 0), s), QColor(150, 195, 235), QColor(235, 230, 210));
    // The awning of the stall in red and white stripes.
    for (int i = 0; i < 18; ++i)
        p.fillRect(QRect(i * 50, 40, 50, 70), i % 2 ? QColor(250, 250, 245) : QColor(200, 30, 30));
    p.fillRect(QRect(0, 110, s.width(), 12), QColor(120, 20, 20));
    // The counter with fruit.
    p.fillRect(QRect(0, 470, s.width(), 205), QColor(130, 85, 45));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 24; ++i) {
        p.setBrush(i % 3 == 0 ? QColor(230, 120, 20) : (i % 3 == 1 ? QColor(190, 25, 30) : QColor(110, 170, 40)));
        p.drawEllipse(QPointF(360 + (i % 8) * 65, 500 + (i / 8) * 45), 26, 24);
    }
    label(p, QRect(380, 160, 480, 80), QStringLiteral("Verse waar"), 56, QColor(120, 20, 20));
    // The price board that holds the picture.
    shadowBehind(p, r.adjusted(-10, -10, 10, 10), 8);
    frameAround(p, r, 10, QColor(150, 105, 60));
}

void museum(QPainter& p, const QRect& r, const QSize& s)
{
    p.fillRect(QRect(QPoint(0, 0), s), QColor(225, 215, 195));
    vertical(p, QRect(0, 560, s.width(), s.height() - 560), QColor(150, 105, 65), QColor(105, 70, 40));
    for (int x = 0; x < s.width(); x += 60)
        p.fillRect(QRect(x, 560, 2, s.height() - 560), QColor(90, 60, 35));
    shadowBehind(p, r.adjusted(-16, -16, 16, 16), 10);
    frameAround(p, r, 16, QColor(200, 160, 60));
    p.fillRect(QRect(r.right() + 50, r.top() + 150, 70, 40), QColor(245, 245, 240));
    label(p, QRect(r.right() + 50, r.top() + 150, 70, 40), QStringLiteral("Nr. 12"), 14, QColor(60, 60, 60));
}

void busShelter(QPainter& p, const QRect& r, const QSize& s)
{
    vertical(p, QRect(QPoint(0, 0), s), QColor(170, 190, 210), QColor(200, 200, 200));
    p.fillRect(QRect(0, 600, s.width(), 75), QColor(90, 90, 95));
    // The shelter: roof, posts and glass.
    p.fillRect(QRect(120, 170, 700, 24), QColor(60, 70, 80));
    p.fillRect(QRect(470, 194, 330, 400), QColor(200, 225, 235, 120));
    for (int x : {130, 460, 800})
        p.fillRect(QRect(x, 194, 12, 410), QColor(70, 80, 90));
    p.fillRect(QRect(500, 480, 260, 16), QColor(120, 80, 50));
    // The lit poster case.
    frameAround(p, r, 12, QColor(80, 90, 100));
    label(p, QRect(560, 110, 300, 50), QStringLiteral("Halte Centrum"), 30, QColor(20, 60, 140));
}

void paintingsWall(QPainter& p, const QRect& r, const QSize& s)
{
    p.fillRect(QRect(QPoint(0, 0), s), QColor(180, 70, 60));
    for (int x = 0; x < s.width(); x += 30)
        p.fillRect(QRect(x, 0, 3, s.height()), QColor(165, 60, 52));
    const QRect others[] = {{110, 90, 150, 110}, {140, 300, 120, 160}, {640, 90, 170, 120},
                            {650, 300, 110, 150}, {330, 480, 130, 100}, {560, 500, 170, 110}};
    int hue = 20;
    for (const QRect& o : others) {
        frameAround(p, o, 8, QColor(60, 45, 30));
        vertical(p, o, QColor::fromHsv(hue, 90, 220), QColor::fromHsv((hue + 60) % 360, 120, 140));
        hue += 55;
    }
    shadowBehind(p, r.adjusted(-10, -10, 10, 10), 6);
    frameAround(p, r, 10, QColor(40, 30, 20));
}

void television(QPainter& p, const QRect& r, const QSize& s)
{
    vertical(p, QRect(QPoint(0, 0), s), QColor(215, 200, 150), QColor(190, 170, 120));
    p.fillRect(QRect(0, 470, s.width(), 205), QColor(120, 80, 50));
    // The cabinet on four legs, with the screen's dark surround.
    const QRect cabinet(r.left() - 90, r.top() - 60, r.width() + 260, r.height() + 140);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 70, 35));
    p.drawRoundedRect(cabinet, 18, 18);
    p.fillRect(QRect(cabinet.left() + 20, cabinet.bottom(), 14, 120), QColor(70, 45, 20));
    p.fillRect(QRect(cabinet.right() - 34, cabinet.bottom(), 14, 120), QColor(70, 45, 20));
    frameAround(p, r, 8, QColor(40, 40, 40));
    p.setBrush(QColor(200, 190, 170));
    for (int i = 0; i < 2; ++i)
        p.drawEllipse(QPointF(r.right() + 70, r.top() + 25 + 45 * i), 14, 14);
    p.setPen(QPen(QColor(60, 60, 60), 4));
    p.drawLine(cabinet.center().x(), cabinet.top(), cabinet.center().x() - 80, cabinet.top() - 110);
    p.drawLine(cabinet.center().x(), cabinet.top(), cabinet.center().x() + 70, cabinet.top() - 120);
    p.setPen(Qt::NoPen);
}

void postcardRack(QPainter& p, const QRect& r, const QSize& s)
{
    p.fillRect(QRect(QPoint(0, 0), s), QColor(235, 235, 225));
    p.fillRect(QRect(0, 600, s.width(), 75), QColor(160, 150, 140));
    // The rack: a frame of wire with rows of cards.
    p.fillRect(QRect(120, 140, 640, 12), QColor(90, 90, 90));
    p.fillRect(QRect(120, 140, 10, 470), QColor(90, 90, 90));
    p.fillRect(QRect(750, 140, 10, 470), QColor(90, 90, 90));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const QRect card(155 + col * 195, 221 + row * 160, 169, 132);
            if (card == r)
                continue;
            p.fillRect(card.adjusted(-6, -6, 6, 6), QColor(250, 250, 250));
            vertical(p, card, QColor::fromHsv((row * 3 + col) * 37 % 360, 110, 230),
                     QColor::fromHsv((row * 3 + col) * 37 % 360, 160, 150));
        }
    frameAround(p, r, 6, QColor(250, 250, 250));
    label(p, QRect(300, 60, 320, 60), QStringLiteral("Ansichtkaarten"), 40, QColor(40, 90, 40));
}

void exhibition(QPainter& p, const QRect& r, const QSize& s)
{
    vertical(p, QRect(QPoint(0, 0), s), QColor(60, 60, 80), QColor(30, 30, 40));
    p.fillRect(QRect(0, 580, s.width(), 95), QColor(110, 110, 120));
    // The stand: back wall, counter and the screen in the counter.
    p.fillRect(QRect(200, 120, 500, 300), QColor(230, 230, 235));
    label(p, QRect(200, 160, 500, 90), QStringLiteral("Beurs 2026"), 64, QColor(20, 80, 160));
    p.fillRect(QRect(260, 420, 380, 170), QColor(20, 80, 160));
    frameAround(p, r, 8, QColor(30, 30, 30));
    p.setBrush(QColor(255, 250, 200, 160));
    for (int x : {260, 450, 640})
        p.drawEllipse(QPointF(x, 110), 18, 12);
}

void wallPoster(QPainter& p, const QRect& r, const QSize& s)
{
    p.fillRect(QRect(QPoint(0, 0), s), QColor(160, 80, 55));
    for (int y = 0; y < s.height(); y += 34)
        for (int x = (y / 34) % 2 * 40; x < s.width(); x += 80)
            p.fillRect(QRect(x, y, 76, 30), QColor(175 + (x * 7 + y) % 20, 90, 60));
    shadowBehind(p, r.adjusted(-20, -20, 20, 20), 8);
    frameAround(p, r, 20, QColor(245, 245, 240));
    for (const QPoint c : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
        p.fillRect(QRect(c.x() - 30, c.y() - 30, 60, 16), QColor(230, 220, 170, 200));
}

void newspaper(QPainter& p, const QRect& r, const QSize& s)
{
    p.fillRect(QRect(QPoint(0, 0), s), QColor(238, 236, 226));
    // The masthead at the top left; the top right stays plain for the printed date.
    label(p, QRect(20, 40, 520, 90), QStringLiteral("Het Dagblad"), 78, QColor(20, 20, 20), true,
          Qt::AlignLeft | Qt::AlignVCenter, "Times New Roman");
    p.fillRect(QRect(15, 140, s.width() - 30, 5), QColor(30, 30, 30));
    p.fillRect(QRect(15, 150, s.width() - 30, 2), QColor(30, 30, 30));
    label(p, QRect(15, 175, 600, 80), QStringLiteral("Lezer op de voorpagina"), 44, QColor(20, 20, 20), true,
          Qt::AlignLeft | Qt::AlignVCenter, "Times New Roman");
    textLines(p, QRect(460, 287, 200, 380), 14, QColor(120, 120, 120));
    textLines(p, QRect(680, 180, 200, 490), 14, QColor(120, 120, 120));
    textLines(p, QRect(15, 645, 418, 25), 14, QColor(120, 120, 120));
    frameAround(p, r, 2, QColor(20, 20, 20));
}

void billboard(QPainter& p, const QRect& r, const QSize& s)
{
    vertical(p, QRect(QPoint(0, 0), s), QColor(110, 170, 230), QColor(210, 230, 245));
    p.fillRect(QRect(0, 560, s.width(), 115), QColor(100, 140, 70));
    for (int x : {r.left() + 80, r.right() - 90})
        p.fillRect(QRect(x, r.bottom(), 24, s.height() - r.bottom()), QColor(70, 70, 70));
    frameAround(p, r, 14, QColor(60, 60, 60));
    // The ladder and the man who pastes the poster.
    p.setPen(QPen(QColor(150, 110, 60), 6));
    p.drawLine(140, 640, 220, 260);
    p.drawLine(180, 640, 260, 260);
    for (int i = 1; i < 10; ++i)
        p.drawLine(140 + 8 * i, 640 - 38 * i, 180 + 8 * i, 640 - 38 * i);
    p.setPen(Qt::NoPen);
    person(p, 205, 300, 1.0, QColor(230, 120, 20));
}

void buildingSign(QPainter& p, const QRect& r, const QSize& s)
{
    vertical(p, QRect(QPoint(0, 0), s), QColor(120, 175, 230), QColor(225, 235, 240));
    p.fillRect(QRect(0, 580, s.width(), 95), QColor(150, 120, 80));
    // A crane behind the sign.
    p.fillRect(QRect(800, 40, 14, 560), QColor(230, 180, 30));
    p.fillRect(QRect(520, 40, 360, 12), QColor(230, 180, 30));
    for (int x : {r.left() + 60, r.right() - 80})
        p.fillRect(QRect(x, r.bottom(), 20, s.height() - r.bottom()), QColor(90, 90, 90));
    frameAround(p, r, 10, QColor(250, 250, 250));
    p.fillRect(QRect(r.left() - 10, r.top() - 70, r.width() + 20, 60), QColor(20, 90, 160));
    label(p, QRect(r.left(), r.top() - 70, r.width(), 60), QStringLiteral("Hier bouwen wij uw toekomst"), 34,
          QColor(250, 250, 250));
}

void drawing(QPainter& p, const QRect& r, const QSize& s)
{
    vertical(p, QRect(QPoint(0, 0), s), QColor(170, 120, 75), QColor(130, 85, 50));
    for (int y = 20; y < s.height(); y += 45)
        p.fillRect(QRect(0, y, s.width(), 2), QColor(115, 75, 45));
    shadowBehind(p, r.adjusted(-30, -30, 30, 30), 10);
    frameAround(p, r, 30, QColor(250, 250, 246));
    // Pencils beside the sheet.
    for (int i = 0; i < 3; ++i) {
        const QColor c = QColor::fromHsv(i * 110, 200, 220);
        p.fillRect(QRect(470 + i * 40, 250 + i * 30, 16, 260), c);
        p.fillRect(QRect(470 + i * 40, 510 + i * 30, 16, 24), QColor(235, 200, 150));
    }
}

void oldPainting(QPainter& p, const QRect& r, const QSize& s)
{
    QRadialGradient g(QPointF(s.width() / 2.0, s.height() / 2.0), s.width() * 0.7);
    g.setColorAt(0, QColor(90, 30, 35));
    g.setColorAt(1, QColor(35, 10, 15));
    p.fillRect(QRect(QPoint(0, 0), s), g);
    shadowBehind(p, r.adjusted(-40, -40, 40, 40), 12);
    frameAround(p, r, 40, QColor(170, 130, 45));
    // Carved ornaments on the frame.
    p.setBrush(QColor(215, 180, 80));
    for (int i = 0; i < 8; ++i) {
        p.drawEllipse(QPointF(r.left() - 20 + i * (r.width() + 40) / 7.0, r.top() - 20), 8, 8);
        p.drawEllipse(QPointF(r.left() - 20 + i * (r.width() + 40) / 7.0, r.bottom() + 21), 8, 8);
    }
}

void boxer(QPainter& p, const QRect& r, const QSize& s)
{
    vertical(p, QRect(QPoint(0, 0), s), QColor(70, 70, 75), QColor(40, 40, 45));
    // The ring's ropes.
    for (int i = 0; i < 3; ++i)
        p.fillRect(QRect(0, 420 + 50 * i, s.width(), 8), QColor(200, 30, 30));
    // The boxer holds up the sign with both gloves.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 150, 115));
    p.drawEllipse(QPointF(r.center().x(), r.top() - 70), 42, 50);
    p.drawRoundedRect(QRect(r.left() - 40, r.top() - 20, r.width() + 80, 360), 40, 40);
    p.setBrush(QColor(30, 60, 170));
    p.drawRect(QRect(r.left() - 40, r.bottom() + 120, r.width() + 80, 120));
    p.setBrush(QColor(200, 20, 20));
    p.drawEllipse(QPointF(r.left() - 20, r.bottom() - 10), 36, 36);
    p.drawEllipse(QPointF(r.right() + 20, r.bottom() - 10), 36, 36);
    frameAround(p, r, 8, QColor(245, 240, 225));
    label(p, QRect(30, 40, 400, 70), QStringLiteral("KAMPIOEN"), 60, QColor(240, 200, 40));
}

void wanted(QPainter& p, const QRect& r, const QSize& s)
{
    for (int x = 0; x < s.width(); x += 75)
        vertical(p, QRect(x, 0, 73, s.height()), QColor(130, 85, 45), QColor(100, 65, 35));
    const QRect paper(r.left() - 110, r.top() - 200, r.width() + 220, r.height() + 400);
    shadowBehind(p, paper, 10);
    vertical(p, paper, QColor(235, 215, 170), QColor(215, 190, 140));
    label(p, QRect(paper.left(), paper.top() + 30, paper.width(), 120), QStringLiteral("WANTED"), 84,
          QColor(60, 35, 20), true, Qt::AlignCenter, "Times New Roman");
    label(p, QRect(paper.left(), r.bottom() + 30, paper.width(), 70), QStringLiteral("DEAD OR ALIVE"), 48,
          QColor(60, 35, 20), true, Qt::AlignCenter, "Times New Roman");
    label(p, QRect(paper.left(), r.bottom() + 100, paper.width(), 70), QStringLiteral("$ 10.000"), 56,
          QColor(120, 30, 20), true, Qt::AlignCenter, "Times New Roman");
    frameAround(p, r, 4, QColor(60, 35, 20));
}

void painting(QPainter& p, const QRect& r, const QSize& s)
{
    vertical(p, QRect(QPoint(0, 0), s), QColor(230, 225, 215), QColor(200, 190, 175));
    // The easel: two legs and the ledge under the canvas.
    p.setPen(QPen(QColor(120, 80, 40), 14));
    p.drawLine(r.left() + 60, r.bottom() + 10, r.left() - 10, s.height());
    p.drawLine(r.right() - 60, r.bottom() + 10, r.right() + 10, s.height());
    p.drawLine(r.center().x(), r.top() - 40, r.center().x(), s.height());
    p.setPen(Qt::NoPen);
    p.fillRect(QRect(r.left() - 30, r.bottom() + 6, r.width() + 60, 18), QColor(110, 70, 35));
    frameAround(p, r, 6, QColor(245, 242, 235));
    // A palette on the floor.
    p.setBrush(QColor(190, 150, 100));
    p.drawEllipse(QPointF(s.width() - 70, s.height() - 45), 55, 30);
    int hue = 0;
    for (int i = 0; i < 4; ++i, hue += 90) {
        p.setBrush(QColor::fromHsv(hue, 220, 230));
        p.drawEllipse(QPointF(s.width() - 100 + 20 * i, s.height() - 50), 7, 7);
    }
}

void startScreen(QPainter& p, const QRect&, const QSize& s)
{
    vertical(p, QRect(QPoint(0, 0), s), QColor(40, 60, 110), QColor(15, 20, 40));
    // Pictures inside pictures.
    for (int i = 0; i < 4; ++i) {
        const QRect r(30 + 22 * i, 70 + 14 * i, 140 - 30 * i, 100 - 22 * i);
        p.fillRect(r, QColor(250, 250, 245));
        p.fillRect(r.adjusted(5, 5, -5, -5), QColor::fromHsv(30 + 60 * i, 130, 210));
    }
    label(p, QRect(0, 14, s.width(), 44), QStringLiteral("Picture in Picture"), 32, QColor(250, 245, 220));
    label(p, QRect(190, 80, 185, 120), QStringLiteral("Kies met de schuifbalk\nrechts een scène voor\nuw afbeelding."),
          16, QColor(230, 230, 230), false, Qt::AlignLeft | Qt::AlignVCenter);
    label(p, QRect(0, 240, s.width(), 30), QStringLiteral("16 scènes"), 18, QColor(250, 210, 90));
}

struct SceneArt {
    int scene;
    QSize size;
    void (*paint)(QPainter&, const QRect&, const QSize&);
};

const SceneArt kScenes[] = {
    {0, {387, 287}, startScreen},   {1, kLandscape, market},       {2, kLandscape, museum},
    {3, kLandscape, busShelter},    {4, kLandscape, paintingsWall}, {5, kLandscape, television},
    {6, kLandscape, postcardRack},  {7, kLandscape, exhibition},   {8, kLandscape, wallPoster},
    {9, kLandscape, newspaper},     {10, kLandscape, billboard},   {11, kLandscape, buildingSign},
    {12, kLandscape, drawing},      {13, kLandscape, oldPainting}, {14, kLandscape, boxer},
    {15, {675, 900}, wanted},       {16, {695, 520}, painting},
};

// The sample portraits of the magazine cover: a face and shoulders on a soft background.
bool writePortrait(const QString& path, int variant)
{
    QImage img(258, 320, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    vertical(p, img.rect(), variant ? QColor(250, 215, 200) : QColor(190, 215, 240),
             variant ? QColor(200, 140, 130) : QColor(110, 140, 190));
    p.setPen(Qt::NoPen);
    const QColor hair = variant ? QColor(200, 150, 60) : QColor(60, 40, 25);
    p.setBrush(hair);
    p.drawEllipse(QRectF(59, 40, 140, 170 + 40 * variant));
    p.setBrush(variant ? QColor(60, 120, 170) : QColor(160, 40, 70));
    p.drawRoundedRect(QRectF(24, 230, 210, 140), 60, 60);
    p.setBrush(QColor(230, 185, 155));
    p.drawRect(QRectF(108, 190, 42, 50));
    p.drawEllipse(QRectF(79, 70, 100, 130));
    p.setBrush(hair);
    p.drawChord(QRectF(74, 56, 110, 80), 0, 180 * 16);
    p.setBrush(QColor(50, 60, 80));
    p.drawEllipse(QPointF(110, 130), 6, 5);
    p.drawEllipse(QPointF(148, 130), 6, 5);
    p.setPen(QPen(QColor(180, 70, 70), 3));
    p.drawArc(QRectF(108, 150, 42, 22), 200 * 16, 140 * 16);
    p.end();
    return img.save(path, "PNG");
}

struct RegisterScenes {
    RegisterScenes()
    {
        for (const SceneArt& a : kScenes)
            assetgen::Register(QStringLiteral("PicInPic/") + lumivex::templates::sceneFileName(a.scene),
                               [a](const QString& path) { return writeScene(path, a.size, a.scene, a.paint); });
    }
} registerScenes;

assetgen::Register glosso1(QStringLiteral("Plugins/Glosso-1.img"), [](const QString& p) { return writePortrait(p, 0); });
assetgen::Register glosso2(QStringLiteral("Plugins/Glosso-2.img"), [](const QString& p) { return writePortrait(p, 1); });

} // namespace
