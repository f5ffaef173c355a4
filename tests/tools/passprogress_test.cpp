// Every pass that reports to the main window's bar leaves the bar showing where it ended.
#include "support/testutil.h"
#include "toolfixture.h"
#include "tools/copyform.h"
#include "tools/histogram.h"
#include "tools/lineart.h"

#include <QCheckBox>
#include <QLabel>
#include <gtest/gtest.h>

#include <functional>

namespace lumivex::test {
namespace {

struct PassProgressTest : ToolTest {
    void SetUp() override
    {
        ToolTest::SetUp();
        setPicture(seededImage(160, 120, 7));
        ui(m).UndoPic->setImage(QImage(2, 2, QImage::Format_RGB32));
    }
};

TEST_F(PassProgressTest, EveryPassEndsWithItsLastValueOnTheBar)
{
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"Histogram", [&] { Histogram f(*m); f.ShowKnop_Click(); }},
        {"CopyForm grijs", [&] { CopyForm f(*m); f.Check1->click(); }},
        {"LineArt", [&] { LineArt f(*m); f.StartLineArt_Click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui(m).BarLabel->setText(QStringLiteral("-"));
        c.run();
        EXPECT_EQ(ui(m).BarLabel->text(), QStringLiteral("100%"));
        EXPECT_EQ(ui(m).Bar->progressValue(), 100);
    }
}

} // namespace
} // namespace lumivex::test
