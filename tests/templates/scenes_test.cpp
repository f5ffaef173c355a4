#include "templates/scenes.h"

#include "picture/picturedraw.h"
#include "picture/pictureio.h"
#include "platform/pixels.h"
#include "templates/templatefixture.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace lumivex::templates {
namespace {

using test::builtProgramFolder;
using test::filled;

QImage deliveredScene(int scene)
{
    const PictureLoad load = loadPicture(builtProgramFolder() + QStringLiteral("/PicInPic/") + sceneFileName(scene));
    return load.ok() ? toWorkingFormat(load.image) : QImage();
}

TEST(Scenes, FileNamesHaveTwoDigits)
{
    EXPECT_EQ(sceneFileName(0), QStringLiteral("Pip-00.pip"));
    EXPECT_EQ(sceneFileName(7), QStringLiteral("Pip-07.pip"));
    EXPECT_EQ(sceneFileName(10), QStringLiteral("Pip-10.pip"));
    EXPECT_EQ(sceneFileName(16), QStringLiteral("Pip-16.pip"));
    test::TempProgramFolder program;
    EXPECT_EQ(sceneFilePath(7), program.path() + QStringLiteral("/PicInPic/Pip-07.pip"));
}

TEST(Scenes, TableNamesAndRectangles)
{
    const auto& t = sceneTable();
    EXPECT_STREQ(t[0].name, "0. Startscherm");
    EXPECT_TRUE(t[0].preview.isEmpty());
    EXPECT_STREQ(t[9].name, "9. Foto in de krant");
    EXPECT_EQ(t[5].preview, QRect(163, 66, 40, 40));   // the two scales disagree a little
    EXPECT_EQ(t[5].full, QRect(376, 151, 100, 99));
    EXPECT_EQ(t[16].full, QRect(106, 81, 440, 335));
    for (int s = 1; s < kSceneCount; ++s)
        EXPECT_TRUE(QRect(0, 0, kPreviewWidth, kPreviewHeight).contains(t[static_cast<std::size_t>(s)].preview)) << s;
}

TEST(Scenes, CopyOverlayLeavesNearWhiteOut)
{
    struct Case {
        QRgb pixel;
        bool at240;
        bool at250;
    };
    const Case cases[] = {
        {qRgb(239, 239, 239), true, true},
        {qRgb(245, 10, 10), false, true},
        {qRgb(250, 0, 0), false, false},
        {qRgb(0, 0, 250), false, false},
        {qRgb(255, 255, 255), false, false},
    };
    for (const Case& c : cases) {
        for (int limit : {240, 250}) {
            QImage source = filled(2, 1, c.pixel);
            source.setPixel(1, 0, qRgb(255, 255, 255));
            QImage target = filled(5, 4, qRgb(1, 2, 3));
            CopyOverlay(source, target, QPoint(3, 2), limit);
            const bool copied = target.pixel(3, 2) == c.pixel;
            EXPECT_EQ(copied, limit == 240 ? c.at240 : c.at250) << std::hex << c.pixel << " limit " << limit;
            EXPECT_EQ(target.pixel(4, 2), qRgb(1, 2, 3));   // white is background
            EXPECT_EQ(target.pixel(2, 2), qRgb(1, 2, 3));
        }
    }
    // Parts of the overlay beyond the target are left out.
    QImage target = filled(3, 3, qRgb(9, 9, 9));
    CopyOverlay(filled(4, 4, qRgb(0, 0, 0)), target, QPoint(2, -1), 250);
    EXPECT_EQ(target.pixel(2, 0), qRgb(0, 0, 0));
    EXPECT_EQ(target.pixel(1, 0), qRgb(9, 9, 9));
}

TEST(Scenes, VisitorIsDarkOnPureWhite)
{
    const QImage& v = tumbleOverlay();
    ASSERT_EQ(v.size(), QSize(130, 131));
    int drawn = 0;
    for (int y = 0; y < v.height(); ++y)
        for (int x = 0; x < v.width(); ++x) {
            const QRgb c = v.pixel(x, y);
            if (c == qRgb(255, 255, 255))
                continue;
            ++drawn;
            ASSERT_TRUE(qRed(c) < 230 && qGreen(c) < 230 && qBlue(c) < 230) << x << "," << y;
        }
    EXPECT_GT(drawn, 130 * 131 / 4);
    EXPECT_LT(drawn, 130 * 131 * 3 / 4);
    EXPECT_EQ(v.pixel(0, 0), qRgb(255, 255, 255));
}

// The pixels a scene draws over the working picture: scene 2's visitor, scene 6's rod.
bool extraDrawing(int scene, bool preview, int x, int y)
{
    if (scene == 2) {
        const QPoint at = preview ? QPoint(148, 92) : QPoint(345, 219);
        const int size = preview ? 56 : 130;
        if (x < at.x() || y < at.y() || x >= at.x() + size || y >= at.y() + (preview ? 56 : 131))
            return false;
        const QImage& v = tumbleOverlay();
        const int sx = preview ? ((2 * (x - at.x()) + 1) * 130) / (2 * 56) : x - at.x();
        const int sy = preview ? ((2 * (y - at.y()) + 1) * 131) / (2 * 56) : y - at.y();
        return v.pixel(sx, sy) != qRgb(255, 255, 255);
    }
    if (scene == 6)
        return preview ? (y >= 116 && y <= 120 && x >= 67 && x <= 137) : (y >= 273 && y <= 281 && x >= 155 && x <= 324);
    return false;
}

// Checks that the working picture's colour fills exactly r (less the extra drawing) and that
// the ring just outside shows the scene's own pixels.
void expectFilled(const QImage& got, const QImage& scene, const QRect& r, QRgb colour, int n, bool preview)
{
    for (int y = r.top() - 1; y <= r.bottom() + 1; ++y) {
        for (int x = r.left() - 1; x <= r.right() + 1; ++x) {
            if (!got.rect().contains(x, y) || extraDrawing(n, preview, x, y))
                continue;
            const bool inside = r.contains(x, y);
            const bool edge = !r.adjusted(1, 1, -1, -1).contains(x, y);
            if (inside) {
                ASSERT_EQ(got.pixel(x, y), colour) << "scene " << n << " at " << x << "," << y;
            } else if (edge) {
                ASSERT_EQ(got.pixel(x, y), scene.pixel(x, y)) << "scene " << n << " outside at " << x << "," << y;
            }
        }
    }
}

TEST(Scenes, WorkingPictureFillsEachRectangleExactly)
{
    if (deliveredScene(1).isNull())
        GTEST_SKIP() << "the data files have not been made";
    const QRgb colour = qRgb(3, 77, 201);
    // Any shape: a tall narrow picture is stretched both ways independently.
    const QImage working = filled(7, 300, colour);
    for (int n = 1; n < kSceneCount; ++n) {
        const QImage scene = deliveredScene(n);
        ASSERT_FALSE(scene.isNull()) << n;
        const QSize expected = n <= 14 ? QSize(900, 675) : (n == 15 ? QSize(675, 900) : QSize(695, 520));
        EXPECT_EQ(scene.size(), expected) << n;

        QImage preview;
        composeScenePreview(preview, n, scene, working);
        ASSERT_EQ(preview.size(), QSize(kPreviewWidth, kPreviewHeight));
        QImage stretched = filled(kPreviewWidth, kPreviewHeight, qRgb(255, 255, 255));
        stretchDrawNearest(stretched, stretched.rect(), scene);
        const SceneRow& row = sceneTable()[static_cast<std::size_t>(n)];
        expectFilled(preview, stretched, row.preview, colour, n, true);

        QImage full = scene;
        composeSceneFull(full, n, working, QDate(2026, 1, 2));
        EXPECT_EQ(full.size(), scene.size());
        expectFilled(full, scene, row.full, colour, n, false);
    }
}

TEST(Scenes, StartScreenIsStretchedAndComposesNothing)
{
    const QImage start = test::seededImage(100, 50, 3);
    QImage preview;
    composeScenePreview(preview, 0, start, filled(5, 5, qRgb(0, 0, 0)));
    QImage expected = filled(kPreviewWidth, kPreviewHeight, qRgb(255, 255, 255));
    stretchDrawNearest(expected, expected.rect(), start);
    EXPECT_EQ(preview, expected);

    QImage full = start;
    composeSceneFull(full, 0, filled(5, 5, qRgb(0, 0, 0)), QDate(2026, 1, 2));
    EXPECT_EQ(full, start);
}

TEST(Scenes, PostcardRodRowsAtBothScales)
{
    const QRgb working = qRgb(100, 150, 50);
    const QImage scene = filled(900, 675, qRgb(255, 0, 255));
    QImage preview;
    composeScenePreview(preview, 6, scene, filled(10, 10, working));
    for (int x = 66; x <= 138; ++x) {
        const bool rod = x >= 67 && x <= 137;
        for (int y = 115; y <= 121; ++y) {
            QRgb want = working;
            if (rod && (y == 116 || y == 117))
                want = qRgb(200, 200, 200);
            else if (rod && y >= 118 && y <= 120)
                want = qRgb(40, 40, 40);
            else if (x == 66)
                want = qRgb(255, 0, 255);   // left of the rectangle
            EXPECT_EQ(preview.pixel(x, y), want) << x << "," << y;
        }
    }

    QImage full = scene;
    composeSceneFull(full, 6, filled(10, 10, working), QDate(2026, 1, 2));
    for (int x = 154; x <= 325; ++x) {
        const bool rod = x >= 155 && x <= 324;
        for (int y = 272; y <= 282; ++y) {
            QRgb want = (x >= 155 && x <= 323) ? working : qRgb(255, 0, 255);
            if (rod && y == 273)
                want = qRgb(0, 0, 0);
            else if (rod && (y == 274 || y == 276))
                want = qRgb(200, 200, 200);
            else if (rod && y == 275)
                want = qRgb(240, 240, 240);   // the light line is drawn over the grey box
            else if (rod && y >= 277 && y <= 281)
                want = qRgb(30, 30, 30);
            EXPECT_EQ(full.pixel(x, y), want) << x << "," << y;
        }
    }
}

// Dark pixels in the newspaper's top right corner, where the date goes.
int darkPixelsInDateCorner(const QImage& img)
{
    int n = 0;
    for (int y = 10; y < 40; ++y)
        for (int x = 826; x < 900; ++x)
            if (qRed(img.pixel(x, y)) < 120)
                ++n;
    return n;
}

TEST(Scenes, NewspaperDateOnlyAtFullSize)
{
    const QImage scene = filled(900, 675, qRgb(238, 236, 226));
    const QImage working = filled(4, 4, qRgb(200, 200, 200));
    QImage preview;
    composeScenePreview(preview, 9, scene, working);
    QImage stretched = filled(kPreviewWidth, kPreviewHeight, qRgb(255, 255, 255));
    stretchDrawNearest(stretched, stretched.rect(), scene);
    stretchDrawNearest(stretched, sceneTable()[9].preview, working);
    EXPECT_EQ(preview, stretched);   // nothing printed in the preview

    QImage full = scene;
    composeSceneFull(full, 9, working, QDate(2026, 3, 14));
    EXPECT_GT(darkPixelsInDateCorner(full), 20);
    // Nothing above or left of the date's position.
    for (int x = 0; x < 900; ++x)
        for (int y = 0; y < 13; ++y)
            ASSERT_EQ(full.pixel(x, y), scene.pixel(x, y)) << x << "," << y;
    for (int y = 0; y < 40; ++y)
        for (int x = 440; x < 826; ++x)
            ASSERT_EQ(full.pixel(x, y), scene.pixel(x, y)) << x << "," << y;

    // The delivered newspaper leaves that corner plain.
    const QImage delivered = deliveredScene(9);
    if (!delivered.isNull()) {
        EXPECT_EQ(darkPixelsInDateCorner(delivered), 0);
    }
}

TEST(Scenes, SizeLine)
{
    EXPECT_EQ(sceneSizeLine(QSize(900, 675)), QStringLiteral("Grootte afbeelding...: 900 x 675 Pixels"));
    EXPECT_EQ(sceneSizeLine(QSize(695, 520)), QStringLiteral("Grootte afbeelding...: 695 x 520 Pixels"));
}

} // namespace
} // namespace lumivex::templates
