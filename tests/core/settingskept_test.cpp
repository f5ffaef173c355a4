// Start-up and shutdown with a settings file the program cannot read.
#include "core/algemeen.h"
#include "core/mainwindow.h"
#include "core/settingsfile.h"
#include "platform/paths.h"
#include "support/testutil.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace lumivex;

TEST(SettingsKept, StartUpSaysSoOnceAndShutdownLeavesTheFile)
{
    test::TempProgramFolder folder;
    test::FakeDialogs dialogs;
    const QString path = settingsFilePath();
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    {
        Main m;   // would block for good on a plain open of the FIFO
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0], settingsfile::keptMessage(path));
        EXPECT_EQ(algemeen().SlidePauseSeconds, 5);   // the defaults
        m.close();   // the unload writes the settings, but not over a file it could not read
    }
    EXPECT_EQ(dialogs.messages.size(), 1);
    const QFileInfo after(path);
    EXPECT_TRUE(after.exists() && !after.isFile() && !after.isDir()) << "the FIFO is still there";
}
