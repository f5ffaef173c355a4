#include "support/testutil.h"
#include <unistd.h>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QProcessEnvironment>

#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QThread>
#include <functional>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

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

SmallDiskRun runOnSmallDisk(const char* size, const char* variable, const QString& filter)
{
    SmallDiskRun run;
    if (::geteuid() != 0) {
        run.skipped = true;
        run.why = QStringLiteral("a real full disk needs root for the tmpfs");
        return run;
    }
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty()) {
        run.skipped = true;
        run.why = QStringLiteral("unshare (util-linux) is not installed");
        return run;
    }
    QTemporaryDir mountPoint;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(variable), mountPoint.path());
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(unshare, {QStringLiteral("-m"), QStringLiteral("--propagation"), QStringLiteral("private"),
                      QStringLiteral("sh"), QStringLiteral("-c"),
                      QStringLiteral("mount -t tmpfs -o size=%1 lumivex-disk \"$1\" || exit 77; shift; exec \"$@\"")
                          .arg(QLatin1String(size)),
                      QStringLiteral("sh"), mountPoint.path(), QCoreApplication::applicationFilePath(),
                      QStringLiteral("--gtest_filter=") + filter});
    if (!p.waitForStarted(10000) || !p.waitForFinished(240000)) {
        p.kill();
        p.waitForFinished();
        run.output = p.readAll();
        return run;
    }
    run.output = p.readAll();
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    if (run.exitCode == 77 || run.output.contains("unshare failed")) {
        run.skipped = true;
        run.why = QStringLiteral("no tmpfs in a mount namespace here: ") + QString::fromLocal8Bit(run.output);
    }
    return run;
}

bool PausedProgram::pidNamespacesWork(QString* why)
{
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty()) {
        *why = QStringLiteral("unshare (util-linux) is not installed");
        return false;
    }
    if (runTool(unshare, {QStringLiteral("--pid"), QStringLiteral("--fork"), QStringLiteral("true")}) != 0) {
        *why = QStringLiteral("unshare --pid --fork cannot make a process id namespace here (not root?)");
        return false;
    }
    return true;
}

bool PausedProgram::start(const QStringList& argv, bool ownPidNamespace)
{
    kill();
    QList<QByteArray> args;
    if (ownPidNamespace)
        args << QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("unshare"))) << "--pid"
             << "--fork"
             << "--kill-child";
    for (const QString& a : argv)
        args << QFile::encodeName(a);
    std::vector<char*> raw;
    for (QByteArray& a : args)
        raw.push_back(a.data());
    raw.push_back(nullptr);

    int in[2];
    int out[2];
    if (::pipe2(in, O_CLOEXEC) != 0)
        return false;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(in[1]);
        ::close(out[0]);
        return false;
    }
    pid_ = pid;
    input_ = in[1];
    pollfd wait{out[0], POLLIN, 0};
    char said = 0;
    const bool paused = ::poll(&wait, 1, 60000) == 1 && ::read(out[0], &said, 1) == 1 && said == 'w';
    ::close(out[0]);
    if (!paused)
        kill();
    return paused;
}

void PausedProgram::kill()
{
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
    if (input_ >= 0)
        ::close(input_);
    input_ = -1;
}

int PausedProgram::finish()
{
    if (pid_ <= 0)
        return -1;
    const bool told = ::write(input_, "g", 1) == 1;
    ::close(input_);
    input_ = -1;
    int status = 0;
    for (int i = 0; told && i < 1200; ++i) {
        const pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        ::usleep(100000);
    }
    kill();
    return -1;
}

QString whyNoWindowManager()
{
    if (const QString why = qEnvironmentVariable("LUMIVEX_NO_WINDOW_MANAGER"); !why.isEmpty())
        return why;
    if (QGuiApplication::platformName() != QLatin1String("xcb") ||
        qEnvironmentVariableIsEmpty("LUMIVEX_WINDOW_MANAGER"))
        return QStringLiteral("needs an X display under a window manager (runs under Xvfb with openbox, "
                              "tests/support/withopenbox.sh)");
    return {};
}

QString clickOnScreen(QPoint global)
{
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty())
        return QStringLiteral("needs xdotool (scripts/packages.txt) for a real click");
    QByteArray err;
    const int code = runTool(xdotool,
                             {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                              QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")},
                             nullptr, &err);
    return code == 0 ? QString() : QStringLiteral("xdotool failed (%1): %2").arg(code).arg(QString::fromLocal8Bit(err));
}

} // namespace lumivex::test
