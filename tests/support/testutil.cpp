#include "support/testutil.h"

#include "platform/paths.h"

#include <QDir>
#include <QProcess>
#include <random>

namespace lumivex::test {

MsgAnswer FakeDialogs::message(const QString& text, MsgButtons buttons, MsgIcon, const QString& title, QWidget*)
{
    messages << text;
    titles << title;
    messageButtons.push_back(buttons);
    if (!answers.empty()) {
        MsgAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgAnswer::Ok : MsgAnswer::Yes;
}

std::optional<QString> FakeDialogs::input(const QString& prompt, const QString&, const QString& defaultText, QWidget*)
{
    prompts << prompt;
    if (!inputs.empty()) {
        auto a = inputs.front();
        inputs.pop_front();
        return a;
    }
    return defaultText;
}

QString FakeDialogs::chooseFolder(const QString& title, const QString&, QWidget*)
{
    prompts << title;
    if (!folders.empty()) {
        QString a = folders.front();
        folders.pop_front();
        return a;
    }
    return {};
}

TempProgramFolder::TempProgramFolder()
{
    for (const char* sub : {"Plugins", "Afbeeldingen", "Lijsten", "Maskers", "PicInPic", "Website"})
        QDir(dir_.path()).mkdir(QString::fromLatin1(sub));
    setProgramFolder(dir_.path());
}

TempProgramFolder::~TempProgramFolder() { setProgramFolder(QString()); }

QImage seededImage(int width, int height, unsigned seed)
{
    std::mt19937 gen(seed);
    QImage img(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgb(gen() & 0xFF, gen() & 0xFF, gen() & 0xFF);
    }
    return img;
}

int runTool(const QString& program, const QStringList& args, QByteArray* out, QByteArray* err)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return -1;
    p.waitForFinished(120000);
    if (out) *out = p.readAllStandardOutput();
    if (err) *err = p.readAllStandardError();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace lumivex::test
