#include "support/chromium.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace lumivex::test {
namespace {

QStringList baseArguments(const QTemporaryDir& profile, const ChromiumOptions& options)
{
    return QStringList{QStringLiteral("--headless"),
                       QStringLiteral("--no-sandbox"),
                       QStringLiteral("--disable-gpu"),
                       QStringLiteral("--no-first-run"),
                       QStringLiteral("--disable-extensions"),
                       QStringLiteral("--hide-scrollbars"),
                       QStringLiteral("--user-data-dir=") + profile.path(),
                       QStringLiteral("--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"),
                       QStringLiteral("--virtual-time-budget=") + QString::number(options.virtualTimeMs),
                       QStringLiteral("--window-size=%1,%2").arg(options.window.width()).arg(options.window.height())} +
           options.extraArguments;
}

bool run(const QStringList& arguments, QByteArray* out)
{
    const QString program = chromiumProgram();
    if (program.isEmpty())
        return false;
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(program, arguments);
    if (!p.waitForStarted(10000))
        return false;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished(5000);
        return false;
    }
    if (out)
        *out = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

QString chromiumProgram()
{
    for (const char* name : {"chromium", "chromium-browser"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

QByteArray chromiumDumpDom(const QString& url, const ChromiumOptions& options)
{
    QTemporaryDir profile;
    QByteArray out;
    if (!run(baseArguments(profile, options) << QStringLiteral("--dump-dom") << url, &out))
        return {};
    return out;
}

QImage chromiumScreenshot(const QString& url, const ChromiumOptions& options)
{
    QTemporaryDir profile;
    const QString png = profile.filePath(QStringLiteral("shot.png"));
    if (!run(baseArguments(profile, options) << (QStringLiteral("--screenshot=") + png) << url, nullptr))
        return {};
    return QImage(png);
}

QString fileUrl(const QString& path) { return QUrl::fromLocalFile(path).toString(); }

} // namespace lumivex::test
