// Opening files and web addresses with the desktop's opener: what it is given, and what the
// user is told when it is missing or ends with an error.
#include "platform/shell.h"
#include "support/testutil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace lumivex {
namespace {

using test::FakeDialogs;
using test::FakeOpener;

TEST(OpenWithShell, TellsWhatCouldNotBeOpenedWhenTheOpenerFailsOrIsMissing)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("Help.pdf");
    const QString page = dir.filePath("album/Flippage.htm");
    QDir(dir.path()).mkdir("album");
    for (const QString& f : {pdf, page}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString address = QStringLiteral("https://www.example.org/meer");
    struct Case {
        int exitCode;        // of the opener; -1: no opener
        bool startsAtAll;    // openWithShell's answer
        bool told;
    };
    const Case cases[] = {{3, true, true}, {4, true, true}, {0, true, false}, {-1, false, true}};
    for (const Case& c : cases) {
        for (const QString& target : {pdf, page, address}) {
            SCOPED_TRACE(QStringLiteral("exit %1, %2").arg(c.exitCode).arg(target).toStdString());
            FakeDialogs dialogs;
            FakeOpener opener(c.exitCode);
            EXPECT_EQ(openWithShell(nullptr, target), c.startsAtAll);
            if (c.exitCode >= 0) {
                ASSERT_TRUE(opener.waitForOpens(1));
                EXPECT_EQ(opener.opened(), QStringList{target});
            }
            if (c.told) {
                ASSERT_TRUE(test::waitForMessages(dialogs, 1));
                EXPECT_EQ(dialogs.messages, QStringList{openFailureText(target)});
                EXPECT_TRUE(dialogs.messages[0].contains(QDir::toNativeSeparators(target)));
            } else {
                EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
            }
        }
    }
}

TEST(OpenWithShell, AFailingOpenerTellsAfterItsWindowHasGone)
{
    FakeDialogs dialogs;
    FakeOpener opener(3);
    {
        QWidget window;
        EXPECT_TRUE(openWithShell(&window, QStringLiteral("https://www.example.org/")));
    }
    ASSERT_TRUE(test::waitForMessages(dialogs, 1));
    EXPECT_TRUE(dialogs.messages[0].startsWith("De pagina https://www.example.org/ kan niet worden geopend."));
}

} // namespace
} // namespace lumivex
