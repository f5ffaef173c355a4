#pragma once
// Shared pieces of the template tests: a clock that stands still, the delivered data files and
// a main window in a program folder that holds copies of them.
#include "core/mainwindow.h"
#include "platform/clock.h"
#include "platform/picturebox.h"
#include "support/mainprobe.h"
#include "support/testutil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

#include <memory>

namespace lumivex::test {

class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime t) : time(std::move(t)) { setClock(this); }
    ~FixedClock() override { setClock(nullptr); }
    QDateTime now() const override { return time; }
    QDateTime time;
};

// The built program folder (build/Lumivex).
inline QString builtProgramFolder()
{
    QString build = qEnvironmentVariable("LUMIVEX_BUILD_DIR");
    if (build.isEmpty())
        build = QCoreApplication::applicationDirPath() + QStringLiteral("/../..");
    return build + QStringLiteral("/Lumivex");
}

// Copies the delivered files of one subfolder into the temporary program folder.
inline bool copyDelivered(const TempProgramFolder& to, const QString& sub)
{
    const QDir from(builtProgramFolder() + u'/' + sub);
    const QStringList names = from.entryList(QDir::Files);
    for (const QString& n : names)
        if (!QFile::copy(from.filePath(n), to.file(sub + u'/' + n)))
            return false;
    return !names.isEmpty();
}

inline QImage filled(int w, int h, QRgb c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// A main window whose program folder holds the delivered scenes and sample photos, with a
// working picture of its own.
struct TemplateWindowTest : ::testing::Test {
    TempProgramFolder folder;
    FakeDialogs dialogs;
    FakeShell shell;
    FixedClock fixedClock{QDateTime(QDate(2026, 3, 14), QTime(10, 20, 30))};
    std::unique_ptr<Main> m;

    void SetUp() override
    {
        if (!copyDelivered(folder, QStringLiteral("PicInPic")) || !copyDelivered(folder, QStringLiteral("Plugins")))
            GTEST_SKIP() << "the data files have not been made";
        m = std::make_unique<Main>();
        ui(m).SlideBackPic->setImage(filled(64, 48, qRgb(10, 200, 30)));
        ui(m).UndoPic->setImage(filled(8, 8, qRgb(1, 2, 3)));
        ui(m).Label3->setText(QStringLiteral("oud"));
    }
};

} // namespace lumivex::test
