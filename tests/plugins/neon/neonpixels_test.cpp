#include "platform/picturebox.h"
#include "plugins/neon/neonpixels.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace lumivex;
using namespace lumivex::neon;

TEST(CapturePixels, UsesThePicturesOwnPixelsAndKeepsACopy)
{
    PictureBox box;
    box.setImage(test::seededImage(5, 4, 3));
    const QImage original = box.image().copy();
    PixelBuffers buffers;
    QImage source, work;
    ASSERT_TRUE(CapturePixels(box.image(), buffers, source, work, true, false));
    EXPECT_EQ(buffers[1].bits, box.image().constBits());   // the picture's own pixels
    EXPECT_NE(buffers[0].bits, buffers[1].bits);
    EXPECT_EQ(buffers[0].width, 5);
    EXPECT_EQ(buffers[0].height, 4);
    EXPECT_EQ(buffers[0].bytesPerRow, 20);
    EXPECT_EQ(buffers[0].bitsPerPixel, 32);
    EXPECT_EQ(source, original);

    // The box gets a picture of its own; the work pixels stay valid (kept by `work`).
    ASSERT_TRUE(PutPixels(box, buffers[0], true));
    EXPECT_NE(box.image().constBits(), buffers[1].bits);
    EXPECT_EQ(box.image(), original);
    buffers[1].bits[0] = 0x42;
    EXPECT_EQ(work.constBits()[0], 0x42);

    // From now on PutPixels copies into the box's own picture in place.
    const uchar* own = box.image().constBits();
    ASSERT_TRUE(PutPixels(box, buffers[1], false));
    EXPECT_EQ(box.image().constBits(), own);
    EXPECT_EQ(box.image().constBits()[0], 0x42);
    ASSERT_TRUE(PutPixels(box, buffers[0], false));
    EXPECT_EQ(box.image().constBits(), own);
    EXPECT_EQ(box.image(), original);
}

TEST(CapturePixels, APictureSharedWithAnotherIsMadeItsOwnBeforeTheWorkPixelsAreWritten)
{
    const QImage clipboardCopy = test::seededImage(4, 3, 5);
    QImage picture = clipboardCopy;   // shares its pixels, as a picture taken from the clipboard
    const QImage before = clipboardCopy.copy();
    PixelBuffers buffers;
    QImage source, work;
    ASSERT_TRUE(CapturePixels(picture, buffers, source, work, true, false));
    EXPECT_NE(buffers[1].bits, clipboardCopy.constBits());
    std::memset(buffers[1].bits, 0, 4);
    EXPECT_EQ(clipboardCopy, before);
}

TEST(CapturePixels, AnotherFormatIsReadIntoTheWorkPixelsAndNoPictureFails)
{
    QImage argb = test::seededImage(3, 2, 9).convertToFormat(QImage::Format_ARGB32);
    PixelBuffers buffers;
    QImage source, work;
    ASSERT_TRUE(CapturePixels(argb, buffers, source, work, true, false));
    EXPECT_NE(buffers[1].bits, argb.constBits());
    EXPECT_EQ(work.format(), QImage::Format_RGB32);
    EXPECT_EQ(buffers[1].bits, work.constBits());
    // Without useOwnBits a working-format picture is copied too.
    QImage rgb = test::seededImage(3, 2, 9);
    ASSERT_TRUE(CapturePixels(rgb, buffers, source, work, false, false));
    EXPECT_NE(buffers[1].bits, rgb.constBits());
    EXPECT_EQ(work, rgb);

    test::FakeDialogs dialogs;
    QImage none;
    EXPECT_FALSE(CapturePixels(none, buffers, source, work, true, false));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(buffers[0].bits, nullptr);
    EXPECT_EQ(buffers[1].bits, nullptr);
    EXPECT_FALSE(CapturePixels(none, buffers, source, work, true, true));
    EXPECT_EQ(dialogs.messages, QStringList({"Bildinformationen konnten nicht gelesen werden"}));
}

TEST(PutPixels, ForceNewTheShownBufferAndAnotherSize)
{
    PictureBox box;
    box.setImage(test::seededImage(4, 4, 1));
    QImage same = test::seededImage(4, 4, 2);
    // forceNew builds a new picture even where the sizes agree.
    const uchar* before = box.image().constBits();
    ASSERT_TRUE(PutPixels(box, describe(same), true));
    EXPECT_NE(box.image().constBits(), before);
    EXPECT_EQ(box.image(), same);
    // The very buffer the box shows: only a repaint.
    const uchar* shown = box.image().constBits();
    ASSERT_TRUE(PutPixels(box, describe(box.image()), false));
    EXPECT_EQ(box.image().constBits(), shown);
    // Another size: a new picture of that size.
    const QImage other = test::seededImage(7, 2, 3);
    ASSERT_TRUE(PutPixels(box, describe(other), false));
    EXPECT_EQ(box.image().size(), QSize(7, 2));
    EXPECT_EQ(box.image(), other);
    // Nothing to show changes nothing.
    EXPECT_FALSE(PutPixels(box, PixelDescription(), true));
    EXPECT_EQ(box.image(), other);
}
