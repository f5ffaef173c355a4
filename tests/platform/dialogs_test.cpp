#include "platform/dialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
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
