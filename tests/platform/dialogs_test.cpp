#include "platform/dialogs.h"
#include "platform/busy.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>
#include <gtest/gtest.h>

using namespace lumivex;

TEST(MessageBox, IsWideEnoughForItsTitle)
{
    setDialogs(nullptr);   // the real boxes
    for (const QString& title : {QString(), QStringLiteral("Een titel die veel langer is dan de melding")}) {
        int width = 0;
        int titleWidth = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QFont bold = box->font();
            bold.setBold(true);
            titleWidth = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
            width = box->width();
            box->accept();
        });
        dialogs().message(QStringLiteral("Klaar"), MsgButtons::Ok, MsgIcon::None, title);
        // The title with room for the frame's icon and three buttons.
        EXPECT_GE(width, titleWidth + 4 * QFontMetrics(QApplication::font()).height()) << title.toStdString();
    }
}

// A question asked while a run shows its progress window and the hourglass: the progress window
// steps aside while the question is open (nothing lies over it or takes its clicks), the
// pointer over the question is the arrow, and both come back with the answer.
TEST(MessageBox, StandsAloneWhileItIsOpen)
{
    setDialogs(nullptr); // the real boxes
    QWidget window;
    window.show();
    QProgressDialog progress(QStringLiteral("Kopiëren..."), QStringLiteral("Annuleren"), 0, 100, &window);
    progress.setWindowModality(Qt::WindowModal);
    progress.show();
    ASSERT_TRUE(progress.isVisible());
    const WaitCursor hourglass;
    bool progressShown = true;
    Qt::CursorShape pointer = Qt::WaitCursor;
    QWidget* owner = nullptr;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        progressShown = progress.isVisible();
        pointer = QApplication::overrideCursor()->shape();
        owner = box->parentWidget();
        box->button(QMessageBox::Yes)->click();
    });
    // Asked without a window of its own while the progress window is the active one.
    QApplication::setActiveWindow(&progress);
    EXPECT_EQ(dialogs().message(QStringLiteral("Doorgaan?"), MsgButtons::YesNo, MsgIcon::Question), MsgAnswer::Yes);
    EXPECT_FALSE(progressShown);
    EXPECT_EQ(pointer, Qt::ArrowCursor);
    EXPECT_NE(owner, &progress);
    EXPECT_TRUE(progress.isVisible());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

// A progress window that shows itself while the question is open (its minimum duration passed
// meanwhile) steps aside too, and stands again after the answer.
TEST(MessageBox, AProgressWindowThatShowsItselfMeanwhileStepsAside)
{
    setDialogs(nullptr);
    QWidget window;
    window.show();
    QProgressDialog progress(QStringLiteral("Kopiëren..."), QStringLiteral("Annuleren"), 0, 100, &window);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(50);
    progress.setValue(0); // it shows itself 50 ms from now
    ASSERT_FALSE(progress.isVisible());
    bool progressShown = true;
    QTimer::singleShot(400, [&] {
        progressShown = progress.isVisible();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(dialogs().message(QStringLiteral("Doorgaan?"), MsgButtons::YesNo, MsgIcon::Question, {}, &window),
              MsgAnswer::No);
    EXPECT_FALSE(progressShown);
    EXPECT_TRUE(progress.isVisible());
}
