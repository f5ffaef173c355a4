#include "support/cupsqueue.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>

namespace lumivex::test {
namespace {

const char* const kBackend = R"SH(#!/bin/sh
# Keeps every job as job-<id>.pdf in the folder of the device URI (lvxcapture:/folder).
if [ $# -eq 0 ]; then
  echo 'direct lvxcapture "Unknown" "Lumivex capture"'
  exit 0
fi
dir="${DEVICE_URI#lvxcapture:}"
part="$dir/.job-$1.part"
if [ $# -ge 6 ]; then
  cat "$6" > "$part" || exit 1
else
  cat > "$part" || exit 1
fi
mv "$part" "$dir/job-$1.pdf" || exit 1
exit 0
)SH";

const char* const kPpd = R"PPD(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "LVXCAP.PPD"
*Manufacturer: "Lumivex"
*Product: "(Lumivex Capture)"
*ModelName: "Lumivex Capture"
*ShortNickName: "Lumivex Capture"
*NickName: "Lumivex Capture"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsVersion: 2.4
*cupsFilter: "application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A5/A5: "<</PageSize[420 595]/ImagingBBox null>>setpagedevice"
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageSize A3/A3: "<</PageSize[842 1191]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A5/A5: "<</PageSize[420 595]/ImagingBBox null>>setpagedevice"
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageRegion A3/A3: "<</PageSize[842 1191]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A5/A5: "18 18 402 577"
*ImageableArea A4/A4: "18 18 577 824"
*ImageableArea A3/A3: "18 18 824 1173"
*DefaultPaperDimension: A4
*PaperDimension A5/A5: "420 595"
*PaperDimension A4/A4: "595 842"
*PaperDimension A3/A3: "842 1191"
)PPD";

QString findTool(const QString& name)
{
    QString p = QStandardPaths::findExecutable(name);
    if (p.isEmpty())
        p = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return p;
}

bool writeText(const QString& path, const QByteArray& text, QFileDevice::Permissions perms = {})
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size())
        return false;
    f.close();
    return perms ? f.setPermissions(perms) : true;
}

} // namespace

CupsTestQueue& CupsTestQueue::shared()
{
    static CupsTestQueue queue;
    return queue;
}

CupsTestQueue::CupsTestQueue()
{
    ok_ = start();
}

CupsTestQueue::~CupsTestQueue()
{
    if (pid_ > 0) {
        ::kill(static_cast<pid_t>(pid_), SIGTERM);
        // Bounded wait for the server to go, so its folder can be removed.
        server_->waitForFinished(5000);
        if (::kill(static_cast<pid_t>(pid_), 0) == 0)
            ::kill(static_cast<pid_t>(pid_), SIGKILL);
        server_->waitForFinished(5000);
    }
}

QString CupsTestQueue::socketPath() const
{
    return dir_.filePath(QStringLiteral("cups.sock"));
}

QString CupsTestQueue::jobsFolder() const
{
    return dir_.filePath(QStringLiteral("jobs"));
}

bool CupsTestQueue::run(const QString& program, const QStringList& args, QString* output) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), socketPath());
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForStarted(10000) || !p.waitForFinished(30000))
        return false;
    if (output)
        *output = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool CupsTestQueue::start()
{
    const QString cupsd = findTool(QStringLiteral("cupsd"));
    const QString lpadmin = findTool(QStringLiteral("lpadmin"));
    const QString lpstat = findTool(QStringLiteral("lpstat"));
    if (cupsd.isEmpty() || lpadmin.isEmpty() || lpstat.isEmpty()) {
        reason_ = QStringLiteral("cupsd, lpadmin or lpstat is missing (packages cups-daemon and cups-client)");
        return false;
    }
    const QString daemonDir = QStringLiteral("/usr/lib/cups/daemon");
    if (!QFileInfo::exists(daemonDir + QStringLiteral("/cups-exec"))) {
        reason_ = QStringLiteral("/usr/lib/cups/daemon/cups-exec is missing (package cups-daemon)");
        return false;
    }
    if (!dir_.isValid()) {
        reason_ = QStringLiteral("no temporary folder");
        return false;
    }
    const QString root = dir_.path();
    QDir d(root);
    for (const char* sub : {"conf", "conf/ppd", "spool", "spool/tmp", "cache", "state", "log", "doc", "jobs",
                            "serverbin", "serverbin/backend", "serverbin/filter", "serverbin/notifier"})
        d.mkpath(QString::fromLatin1(sub));
    QFile::link(daemonDir, root + QStringLiteral("/serverbin/daemon"));

    const QByteArray r = root.toLocal8Bit();
    const QByteArray conf = "Listen " + r + "/cups.sock\n"
                            "LogLevel warn\n"
                            "MaxLogSize 0\n"
                            "WebInterface No\n"
                            "Browsing Off\n"
                            "DefaultAuthType None\n"
                            "JobRetryLimit 0\n"
                            "PreserveJobHistory Yes\n"
                            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                            "<Policy default>\n  <Limit All>\n    AuthType None\n    Order deny,allow\n"
                            "    Allow all\n  </Limit>\n</Policy>\n";
    const QByteArray files = "ServerRoot " + r + "/conf\n"
                             "RequestRoot " + r + "/spool\n"
                             "TempDir " + r + "/spool/tmp\n"
                             "CacheDir " + r + "/cache\n"
                             "StateDir " + r + "/state\n"
                             "ServerBin " + r + "/serverbin\n"
                             "DocumentRoot " + r + "/doc\n"
                             "DataDir /usr/share/cups\n"
                             "ErrorLog " + r + "/log/error_log\n"
                             "AccessLog " + r + "/log/access_log\n"
                             "PageLog " + r + "/log/page_log\n"
                             "FileDevice No\n"
                             "Sandboxing Relaxed\n";
    const auto rwx = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    if (!writeText(root + QStringLiteral("/conf/cupsd.conf"), conf) ||
        !writeText(root + QStringLiteral("/conf/cups-files.conf"), files) ||
        !writeText(root + QStringLiteral("/lvxcapture.ppd"), kPpd) ||
        // Mode 0700: the server runs it with its own rights, so it can write into our folder.
        !writeText(root + QStringLiteral("/serverbin/backend/lvxcapture"), kBackend, rwx)) {
        reason_ = QStringLiteral("the server's files cannot be written");
        return false;
    }

    QStringList args{QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/conf/cupsd.conf"),
                     QStringLiteral("-s"), root + QStringLiteral("/conf/cups-files.conf")};
    server_ = std::make_unique<QProcess>();
    server_->setProgram(cupsd);
    server_->setArguments(args);
    server_->setWorkingDirectory(root);
    server_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The server goes with the test program, also when that one dies.
    server_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    server_->start();
    if (!server_->waitForStarted(10000)) {
        reason_ = QStringLiteral("cupsd does not start");
        return false;
    }
    pid_ = server_->processId();
    QElapsedTimer t;
    t.start();
    QString out;
    while (!run(lpstat, {QStringLiteral("-r")}, &out) || !out.contains(QStringLiteral("is running"))) {
        if (t.elapsed() > 20000 || ::kill(static_cast<pid_t>(pid_), 0) != 0) {
            QFile log(root + QStringLiteral("/log/error_log"));
            log.open(QIODevice::ReadOnly);
            reason_ = QStringLiteral("the private cupsd did not come up: ") + QString::fromLocal8Bit(log.readAll());
            return false;
        }
        QThread::msleep(50);
    }
    if (!run(lpadmin, {QStringLiteral("-p"), queueName(), QStringLiteral("-E"), QStringLiteral("-v"),
                       QStringLiteral("lvxcapture:") + jobsFolder(), QStringLiteral("-P"),
                       root + QStringLiteral("/lvxcapture.ppd")},
             &out) ||
        !run(lpadmin, {QStringLiteral("-p"), rawQueueName(), QStringLiteral("-E"), QStringLiteral("-v"),
                       QStringLiteral("lvxcapture:") + jobsFolder(), QStringLiteral("-m"), QStringLiteral("raw")},
             &out) ||
        !run(lpadmin, {QStringLiteral("-d"), queueName()}, &out)) {
        reason_ = QStringLiteral("the capture queue cannot be set up: ") + out;
        return false;
    }
    qputenv("CUPS_SERVER", socketPath().toLocal8Bit());
    return true;
}

QStringList CupsTestQueue::jobFiles() const
{
    QDir d(jobsFolder());
    QStringList names = d.entryList({QStringLiteral("job-*.pdf")}, QDir::Files);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.mid(4).chopped(4).toInt() < b.mid(4).chopped(4).toInt();
    });
    QStringList paths;
    for (const QString& n : names)
        paths << d.filePath(n);
    return paths;
}

QStringList CupsTestQueue::waitForJobs(int count, int timeoutMs) const
{
    QElapsedTimer t;
    t.start();
    QStringList jobs = jobFiles();
    while (jobs.size() < count && t.elapsed() < timeoutMs) {
        QThread::msleep(50);
        jobs = jobFiles();
    }
    return jobs;
}

int CupsTestQueue::jobCount() const
{
    QString out;
    run(findTool(QStringLiteral("lpstat")), {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"),
                                             queueName()},
        &out);
    int n = 0;
    for (const QString& line : out.split(u'\n'))
        n += line.startsWith(queueName() + u'-') ? 1 : 0;
    return n;
}

void CupsTestQueue::clearJobs() const
{
    for (const QString& f : jobFiles())
        QFile::remove(f);
}

} // namespace lumivex::test
