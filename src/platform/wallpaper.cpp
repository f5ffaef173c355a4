#include "platform/wallpaper.h"

#include "platform/shell.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QUrl>

namespace lumivex {
namespace {

constexpr int kCommandTimeoutMs = 10000;

// Runs a program with an argument list and waits; the exit code, -1 when it did not run.
int runCommand(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start();
    if (!process.waitForStarted(kCommandTimeoutMs))
        return -1;
    if (!process.waitForFinished(kCommandTimeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return -1;
    }
    if (output)
        *output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

class DesktopWallpaperSetter final : public WallpaperSetter {
public:
    bool setWallpaper(const QString& file) override
    {
        const DesktopKind kind =
            desktopKindFrom(QProcessEnvironment::systemEnvironment().value(QStringLiteral("XDG_CURRENT_DESKTOP")));
        switch (kind) {
        case DesktopKind::Gnome: {
            const QString gsettings = findProgram({QStringLiteral("gsettings")});
            if (gsettings.isEmpty())
                return false;
            const auto commands = gnomeWallpaperCommands(file);
            bool ok = false;
            for (std::size_t i = 0; i < commands.size(); ++i) {
                const bool done = runCommand(gsettings, commands[i].arguments) == 0;
                if (i == 0)
                    ok = done;
            }
            return ok;
        }
        case DesktopKind::Xfce: {
            const QString xfconf = findProgram({QStringLiteral("xfconf-query")});
            if (xfconf.isEmpty())
                return false;
            QByteArray listing;
            if (runCommand(xfconf, {QStringLiteral("-c"), QStringLiteral("xfce4-desktop"), QStringLiteral("-l")},
                           &listing) != 0)
                listing.clear();
            const QStringList listed = QString::fromUtf8(listing).split(u'\n', Qt::SkipEmptyParts);
            bool ok = false;
            for (const auto& c : xfceWallpaperCommands(file, listed))
                ok = (runCommand(xfconf, c.arguments) == 0) || ok;
            return ok;
        }
        case DesktopKind::Unknown:
            break;
        }
        return false;
    }
};

DesktopWallpaperSetter realSetter;
WallpaperSetter* current = nullptr;

} // namespace

WallpaperSetter& wallpaperSetter() { return current ? *current : realSetter; }
void setWallpaperSetter(WallpaperSetter* s) { current = s; }

DesktopKind desktopKindFrom(const QString& xdgCurrentDesktop)
{
    const QStringList parts = xdgCurrentDesktop.split(u':', Qt::SkipEmptyParts);
    for (const QString& raw : parts) {
        const QString p = raw.trimmed().toLower();
        if (p == QLatin1String("gnome") || p == QLatin1String("gnome-classic") || p == QLatin1String("gnome-flashback") ||
            p == QLatin1String("unity") || p == QLatin1String("ubuntu") || p == QLatin1String("budgie"))
            return DesktopKind::Gnome;
        if (p == QLatin1String("xfce"))
            return DesktopKind::Xfce;
    }
    return DesktopKind::Unknown;
}

std::vector<DesktopCommand> gnomeWallpaperCommands(const QString& file)
{
    const QString uri = QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
    const QString schema = QStringLiteral("org.gnome.desktop.background");
    return {{QStringLiteral("gsettings"), {QStringLiteral("set"), schema, QStringLiteral("picture-uri"), uri}},
            {QStringLiteral("gsettings"), {QStringLiteral("set"), schema, QStringLiteral("picture-uri-dark"), uri}}};
}

std::vector<DesktopCommand> xfceWallpaperCommands(const QString& file, const QStringList& listedProperties)
{
    std::vector<DesktopCommand> out;
    const QString program = QStringLiteral("xfconf-query");
    const QString channel = QStringLiteral("xfce4-desktop");
    for (const QString& raw : listedProperties) {
        const QString prop = raw.trimmed();
        if (prop.startsWith(u'/') && prop.endsWith(QLatin1String("/last-image")))
            out.push_back({program, {QStringLiteral("-c"), channel, QStringLiteral("-p"), prop, QStringLiteral("-s"), file}});
    }
    if (out.empty())
        out.push_back({program,
                       {QStringLiteral("-c"), channel, QStringLiteral("-p"),
                        QStringLiteral("/backdrop/screen0/monitor0/workspace0/last-image"), QStringLiteral("-n"),
                        QStringLiteral("-t"), QStringLiteral("string"), QStringLiteral("-s"), file}});
    return out;
}

} // namespace lumivex
