// Every flip, blend, channel, page-curl and shuffle operation on the smallest pictures and
// on an empty one: nothing crashes and nothing is written outside.
#include "filters/effects_blend.h"
#include "filters/effects_channels.h"
#include "filters/effects_pagecurl.h"
#include "filters/flips.h"

#include "support/testutil.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace lumivex;

TEST(EffectsBTiny, EveryOperationOnTinyAndEmptyPictures)
{
    QImage overlay(235, 330, QImage::Format_RGB32);
    overlay.fill(qRgb(10, 20, 30));
    const std::vector<std::function<void(QImage&, ProgressSink&)>> ops = {
        [](QImage& i, ProgressSink&) { FlipVertical(i); },
        [](QImage& i, ProgressSink&) { FlipHorizontal(i); },
        [](QImage& i, ProgressSink& p) { for (int m = 0; m <= 5; ++m) MirrorHalf(i, m, p); },
        [](QImage& i, ProgressSink& p) { QImage t; RotateQuarter(i, t, p); i = t; },
        [](QImage& i, ProgressSink& p) { SepiaTint(i, p); },
        [](QImage& i, ProgressSink&) { TransparentBorderEffect(i, 15, 1, 70.0); },
        [](QImage& i, ProgressSink& p) { TransparentEffect(i, 255, 0, 0, 50, p); },
        [](QImage& i, ProgressSink& p) { OldPhotoEffect(i, 1, true, p); },
        [](QImage& i, ProgressSink& p) { LightnessEffect(i, p); },
        [](QImage& i, ProgressSink& p) { ThermalEffect(i, p); },
        [](QImage& i, ProgressSink& p) { IceColdEffect(i, p); },
        [](QImage& i, ProgressSink& p) { for (int k = 0; k <= 7; ++k) DeleteColoursEffect(i, k, p); },
        [&overlay](QImage& i, ProgressSink& p) { for (int c = 0; c <= 5; ++c) PageCurlEffect(i, c, overlay, p); },
        [](QImage& i, ProgressSink& p) { ShuffleEffect(i, p); },
    };
    for (const QSize size : {QSize(1, 1), QSize(2, 2), QSize(0, 0), QSize(3, 0), QSize(0, 3)}) {
        for (size_t k = 0; k < ops.size(); ++k) {
            QImage img = size.isEmpty() ? QImage(size, QImage::Format_RGB32)
                                        : lumivex::test::seededImage(size.width(), size.height(), 3);
            const QSize before = img.size();  // an empty QImage is 0 x 0 whatever it was asked for
            test::RecordingProgress progress;
            ops[k](img, progress);
            const bool turned = k == 3;
            EXPECT_EQ(img.size(), turned ? before.transposed() : before) << "operation " << k;
        }
    }
}
