#include "support/testutil.h"

#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <functional>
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

FakeOpener::FakeOpener(int exitCode) : path_(qgetenv("PATH")), shell_(&shell())
{
    setShell(nullptr);
    if (exitCode >= 0) {
        QFile script(dir_.filePath(QStringLiteral("xdg-open")));
        script.open(QIODevice::WriteOnly);
        // The line is written whole before the opener ends.
        script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/opened\"\n"
                     "sleep 0.1\nexit " + QByteArray::number(exitCode) + "\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Without an opener the PATH is only the empty folder.
    qputenv("PATH", exitCode >= 0 ? dir_.path().toLocal8Bit() + ':' + path_ : dir_.path().toLocal8Bit());
}

FakeOpener::~FakeOpener()
{
    qputenv("PATH", path_);
    setShell(shell_);
}

QStringList FakeOpener::opened() const
{
    QFile f(dir_.filePath(QStringLiteral("opened")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromLocal8Bit(f.readAll()).split(u'\n');
    lines.removeLast();
    return lines;
}

namespace {
bool pumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}
} // namespace

bool FakeOpener::waitForOpens(int count, int timeoutMs) const
{
    if (!pumpUntil([&] { return opened().size() >= count; }, timeoutMs))
        return false;
    // The opener ends a tenth of a second after it noted the open; its end reaches the shell
    // through the event loop.
    QElapsedTimer t;
    t.start();
    pumpUntil([&] { return t.elapsed() > 400; }, timeoutMs);
    return true;
}

bool waitForMessages(const FakeDialogs& dialogs, int count, int timeoutMs)
{
    return pumpUntil([&] { return dialogs.messages.size() >= count; }, timeoutMs);
}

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
