#include "filetools/copymap.h"
#include "filetools/filetoolwindows.h"

#include "core/mainmenus.h"
#include "core/mainwindow.h"
#include "support/mainprobe.h"
#include "support/testutil.h"
#include "filefixture.h"

#include <QCheckBox>
#include <QToolButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QAbstractButton>
#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <map>

using namespace lumivex;

TEST(CopyMapWindow, ChoicesFlagsWarningAndTheRun)
{
    test::FakeDialogs dialogs;
    QTemporaryDir d;
    QDir().mkpath(d.filePath("bron/Map"));
    QDir().mkpath(d.filePath("doel"));
    QFile f(d.filePath("bron/Map/x.jpg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();

    CopyMap w;
    EXPECT_EQ(w.OperationKind, 2);
    EXPECT_EQ(w.GetOperationFlags(), 0);
    for (QCheckBox* c : w.Check1)
        c->setChecked(true);
    EXPECT_EQ(w.GetOperationFlags(), 0x11C);
    for (QCheckBox* c : w.Check1)
        c->setChecked(false);

    dialogs.folders = {d.filePath("bron/Map"), d.filePath("doel"), QString()};
    w.Command1_Click(0);
    w.Command1_Click(1);
    w.Command1_Click(1);   // cancelled: the earlier choice stays
    EXPECT_EQ(w.DestinationFolder, d.filePath("doel"));
    EXPECT_EQ(w.Text2->text(), d.filePath("doel"));
    w.Text1->setText("/getypt/genegeerd");

    w.Check1[4]->setChecked(true);
    dialogs.answers = {MsgAnswer::No};
    w.Command2_Click();
    EXPECT_EQ(dialogs.titles.value(0), "Warning");
    EXPECT_EQ(dialogs.messages.value(0),
              "You have chosen to move or copy the folder and contents of :\r\n" + d.filePath("bron/Map") +
                  "\r\n\r\nto the destination:\r\n" + d.filePath("doel") +
                  "\r\n\r\nAre you sure that you want to proceed with this action?");
    EXPECT_FALSE(QFile::exists(d.filePath("doel/Map")));

    dialogs.answers = {MsgAnswer::Yes};
    w.Check1[0]->setChecked(true);   // no progress window
    w.Command2_Click();
    EXPECT_TRUE(QFile::exists(d.filePath("doel/Map/x.jpg")));
    EXPECT_EQ(w.lastResult().code, TransferResult::Done);
    EXPECT_EQ(dialogs.messages.size(), 2);   // the warning twice, no message after a good run

    w.Option1_Click(1);
    w.Check1[4]->setChecked(false);
    EXPECT_EQ(w.PerformShellAction(d.filePath("bron/Map"), d.filePath("bron")), TransferResult::Refused);
    EXPECT_TRUE(dialogs.messages.last().contains("niets verplaatst"));
}

TEST(FileToolWindows, RegistrationEnablesItemsAndSlots)
{
    test::TempProgramFolder folder;
    Main m;
    registerFileToolWindows(m);
    for (WindowId w : {WindowId::CopyMap, WindowId::RenameForm, WindowId::ZoekForm})
        EXPECT_TRUE(m.menus().available(w)) << windowName(w).toStdString();
    EXPECT_TRUE(m.menus().action("AfbeeldingRenamen")->isEnabled());
    EXPECT_TRUE(test::ui(m).Knop[12]->isEnabled());
    EXPECT_TRUE(test::ui(m).Knop[0]->isEnabled());
}

namespace {

QProgressDialog* visibleProgress()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible())
            return p;
    return nullptr;
}

QMessageBox* openMessageBox()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible())
            return b;
    return nullptr;
}

// Every file below a folder with its bytes.
std::map<QString, QByteArray> contents(const QString& root)
{
    std::map<QString, QByteArray> out;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out[path] = test::get(path);
    }
    return out;
}

// Leaves the next question open for six seconds, notes what the screen shows then, and clicks
// the given button on the screen as a user would.  Should the click not answer it, the question
// is closed ten seconds later (with a progress window that covers it), so that the test ends and
// reports.  Messages after the question are noted and closed.  Nothing of it outlives the object.
class QuestionAnswerer : public QObject {
public:
    explicit QuestionAnswerer(QMessageBox::StandardButton answer) : answer_(answer)
    {
        QTimer::singleShot(6000, this, [this] { lookAndClick(); });
        later_.setInterval(100);
        connect(&later_, &QTimer::timeout, this, [this] {
            if (QMessageBox* box = openMessageBox()) {
                laterMessages << box->text();
                box->accept();
            }
        });
    }

    bool found = false;
    QString text;
    bool progressShown = false; // a progress window visible while the question was open
    bool onTop = false; // the question was the active modal window
    QString clickProblem;
    bool answeredByClick = false;
    QStringList laterMessages;

private:
    void lookAndClick()
    {
        QMessageBox* box = openMessageBox();
        found = box != nullptr;
        if (!box)
            return;
        text = box->text();
        progressShown = visibleProgress() != nullptr;
        onTop = QApplication::activeModalWidget() == box;
        connect(box, &QMessageBox::finished, this, [this] {
            answeredByClick = !forced_;
            later_.start();
        });
        QAbstractButton* button = box->button(answer_);
        clickProblem = test::clickOnScreen(button->mapToGlobal(button->rect().center()));
        QPointer<QMessageBox> asked(box);
        QTimer::singleShot(10000, this, [this, asked] {
            if (!asked)
                return;
            forced_ = true;
            if (QProgressDialog* p = visibleProgress())
                p->cancel();
            asked->done(answer_);
        });
    }

    QMessageBox::StandardButton answer_;
    QTimer later_;
    bool forced_ = false;
};

} // namespace

// The merge question of a second run, on a real screen under a window manager: left open for six
// seconds it stays the one window on top, nothing covers or blocks it, and a click on Ja runs the
// copy to its end (with its progress window only while the files are written); a click on Nee
// changes nothing.
TEST(CopyMapOnScreen, TheMergeQuestionStaysAnswerableWhileItIsOpen)
{
    if (const QString why = test::whyNoWindowManager(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    if (QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "needs xdotool (scripts/packages.txt) for a real click";
    setDialogs(nullptr); // the real message boxes
    QTemporaryDir d;
    const QString src = d.filePath("bron/Map");
    const QString dst = d.filePath("doel");
    for (int i = 0; i < 10; ++i)
        test::put(src + QStringLiteral("/foto%1.jpg").arg(i), QByteArray(1000, char('a' + i)));
    test::put(src + "/sub/b.jpg", "B");
    test::put(dst + "/Map/foto0.jpg", "OLD");
    test::put(dst + "/Map/eigen.txt", "mine");

    CopyMap w;
    w.SourceFolder = src;
    w.DestinationFolder = dst;
    // Each write is slow enough that the run lasts beyond the progress window's delay; every
    // write notes what was on the screen meanwhile.
    int writes = 0;
    bool progressWhileWriting = false;
    bool questionWhileWriting = false;
    FolderTransfer::Io io = w.transfer().io();
    io.write = [&, real = io.write](int fd, const void* data, size_t size) {
        ++writes;
        progressWhileWriting |= visibleProgress() != nullptr;
        questionWhileWriting |= openMessageBox() != nullptr;
        QThread::msleep(80);
        return real(fd, data, size);
    };
    w.transfer().setIo(io);
    w.show();
    QElapsedTimer shown;
    shown.start();
    while (!w.isActiveWindow() && shown.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(w.isActiveWindow());

    // Ja: the files are merged in, foto0.jpg replaced.
    {
        QuestionAnswerer yes(QMessageBox::Yes);
        EXPECT_EQ(w.PerformShellAction(src, dst), TransferResult::Done) << w.lastResult().message.toStdString();
        ASSERT_TRUE(yes.found) << "no question was asked";
        EXPECT_TRUE(yes.text.startsWith("De map ")) << yes.text.toStdString();
        EXPECT_TRUE(yes.text.endsWith("Doorgaan?")) << yes.text.toStdString();
        EXPECT_FALSE(yes.progressShown) << "a progress window stood beside the open question";
        EXPECT_TRUE(yes.onTop) << "the question was not the window on top";
        EXPECT_TRUE(yes.clickProblem.isEmpty()) << yes.clickProblem.toStdString();
        EXPECT_TRUE(yes.answeredByClick) << "the click on Ja did not answer the question";
        EXPECT_GT(writes, 0);
        EXPECT_TRUE(progressWhileWriting) << "no progress window while the files were written";
        EXPECT_FALSE(questionWhileWriting);
        EXPECT_EQ(test::get(dst + "/Map/foto0.jpg"), QByteArray(1000, 'a'));
        EXPECT_EQ(test::get(dst + "/Map/foto9.jpg"), QByteArray(1000, 'j'));
        EXPECT_EQ(test::get(dst + "/Map/sub/b.jpg"), "B");
        EXPECT_EQ(test::get(dst + "/Map/eigen.txt"), "mine");
        EXPECT_EQ(visibleProgress(), nullptr) << "the progress window outlived the run";
        EXPECT_TRUE(w.findChildren<QProgressDialog*>().isEmpty());
        EXPECT_TRUE(yes.laterMessages.isEmpty()) << yes.laterMessages.join(" | ").toStdString();
    }

    // Nee: a changed source is not copied, and nothing is written.
    {
        test::put(src + "/foto0.jpg", "NEWER");
        writes = 0;
        const auto before = contents(dst);
        QuestionAnswerer no(QMessageBox::No);
        EXPECT_EQ(w.PerformShellAction(src, dst), TransferResult::Cancelled);
        ASSERT_TRUE(no.found) << "no question was asked";
        EXPECT_FALSE(no.progressShown) << "a progress window stood beside the open question";
        EXPECT_TRUE(no.onTop);
        EXPECT_TRUE(no.clickProblem.isEmpty()) << no.clickProblem.toStdString();
        EXPECT_TRUE(no.answeredByClick) << "the click on Nee did not answer the question";
        EXPECT_EQ(writes, 0);
        EXPECT_EQ(contents(dst), before);
        EXPECT_EQ(no.laterMessages, QStringList{"Er is niets gewijzigd."});
    }
}
