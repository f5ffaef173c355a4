#include "support/chromium.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <unistd.h>

namespace lumivex::test {

QString chromiumProgram()
{
    for (const char* name : {"chromium", "chromium-browser"}) {
        const QString p = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!p.isEmpty())
            return p;
    }
    return {};
}

namespace {

// Runs Chromium with the common headless options plus `extra` and the url; the event loop runs
// while it does (bounded to two minutes).
bool runChromium(const QStringList& extra, const QString& url, QByteArray* out, QString* why)
{
    const QString program = chromiumProgram();
    if (program.isEmpty()) {
        if (why) *why = QStringLiteral("chromium is not installed");
        return false;
    }
    QTemporaryDir profile;
    QStringList args{QStringLiteral("--headless"), QStringLiteral("--disable-gpu"), QStringLiteral("--no-first-run"),
                     QStringLiteral("--disable-background-networking"), QStringLiteral("--disable-component-update"),
                     QStringLiteral("--disable-sync"), QStringLiteral("--hide-scrollbars"),
                     QStringLiteral("--user-data-dir=") + profile.path(),
                     // every name fails to resolve; the loopback address alone stays reachable
                     QStringLiteral("--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1")};
    if (geteuid() == 0)
        args << QStringLiteral("--no-sandbox");
    args << extra << url;
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    QEventLoop loop;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    p.start(program, args);
    limit.start(120000);
    if (p.state() != QProcess::NotRunning)
        loop.exec();
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(5000);
        if (why) *why = QStringLiteral("chromium did not finish in two minutes");
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (why) *why = QStringLiteral("chromium failed: ") + QString::fromLocal8Bit(p.readAllStandardError().right(2000));
        return false;
    }
    if (out) *out = p.readAllStandardOutput();
    return true;
}

} // namespace

bool chromiumDumpDom(const QString& url, int virtualMs, QByteArray* dom, QString* why)
{
    return runChromium({QStringLiteral("--virtual-time-budget=%1").arg(virtualMs), QStringLiteral("--dump-dom")},
                       url, dom, why);
}

bool chromiumScreenshot(const QString& url, int virtualMs, QSize window, QImage* shot, QString* why)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shot.png"));
    if (!runChromium({QStringLiteral("--virtual-time-budget=%1").arg(virtualMs),
                      QStringLiteral("--window-size=%1,%2").arg(window.width()).arg(window.height()),
                      QStringLiteral("--screenshot=") + file},
                     url, nullptr, why))
        return false;
    *shot = QImage(file);
    if (shot->isNull()) {
        if (why) *why = QStringLiteral("chromium wrote no screenshot");
        return false;
    }
    return true;
}

QByteArray chromiumDumpDom(const QString& url, const ChromiumOptions& options)
{
    QByteArray dom;
    QStringList extra{QStringLiteral("--virtual-time-budget=%1").arg(options.virtualTimeMs),
                      QStringLiteral("--window-size=%1,%2").arg(options.window.width()).arg(options.window.height())};
    extra << options.extraArguments << QStringLiteral("--dump-dom");
    return runChromium(extra, url, &dom, nullptr) ? dom : QByteArray();
}

QImage chromiumScreenshot(const QString& url, const ChromiumOptions& options)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shot.png"));
    QStringList extra{QStringLiteral("--virtual-time-budget=%1").arg(options.virtualTimeMs),
                      QStringLiteral("--window-size=%1,%2").arg(options.window.width()).arg(options.window.height())};
    extra << options.extraArguments << QStringLiteral("--screenshot=") + file;
    return runChromium(extra, url, nullptr, nullptr) ? QImage(file) : QImage();
}

QString fileUrl(const QString& path)
{
    return QUrl::fromLocalFile(path).toString();
}

QString elementAttribute(const QByteArray& dom, const QString& marker, const QString& attribute)
{
    const QString text = QString::fromUtf8(dom);
    const QRegularExpression tag(QStringLiteral("<[a-zA-Z][^>]*\\s%1=\"[^>]*>").arg(QRegularExpression::escape(marker)));
    const QRegularExpressionMatch m = tag.match(text);
    if (!m.hasMatch())
        return {};
    const QRegularExpression attr(QStringLiteral("\\s%1=\"([^\"]*)\"").arg(QRegularExpression::escape(attribute)));
    const QRegularExpressionMatch a = attr.match(m.captured(0));
    return a.hasMatch() ? a.captured(1) : QString();
}

LoopbackServer::LoopbackServer(const QString& folder) : folder_(QDir(folder).canonicalPath())
{
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = server_.nextPendingConnection())
            serve(s);
    });
    server_.listen(QHostAddress::LocalHost, 0);
}

LoopbackServer::~LoopbackServer() { server_.close(); }

QString LoopbackServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort()) + path;
}

namespace {

QByteArray contentType(const QString& name)
{
    const QString s = QFileInfo(name).suffix().toLower();
    if (s == u"htm" || s == u"html") return "text/html";
    if (s == u"js") return "text/javascript";
    if (s == u"css") return "text/css";
    if (s == u"xml") return "application/xml";
    if (s == u"jpg" || s == u"jpeg") return "image/jpeg";
    if (s == u"png") return "image/png";
    return "application/octet-stream";
}

} // namespace

void LoopbackServer::serve(QTcpSocket* socket)
{
    socket->setParent(this);
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
        *buffer += socket->readAll();
        const qsizetype end = buffer->indexOf("\r\n\r\n");
        if (end < 0 && buffer->size() < 16384)
            return;
        QByteArray status = "400 Bad Request", body, type = "text/plain";
        const QList<QByteArray> line = buffer->left(buffer->indexOf("\r\n")).split(' ');
        const bool head = !line.isEmpty() && line[0] == "HEAD";
        if (end >= 0 && line.size() == 3 && (line[0] == "GET" || head)) {
            QByteArray target = line[1];
            const qsizetype q = target.indexOf('?');
            if (q >= 0) target.truncate(q);
            const QString rel = QUrl::fromPercentEncoding(target);
            const QString path = QDir(folder_).absoluteFilePath(rel.mid(1));
            const QString canonical = QFileInfo(path).canonicalFilePath();
            QFile f(canonical);
            if (!rel.startsWith(u'/') || canonical.isEmpty() || !canonical.startsWith(folder_ + u'/')
                || !QFileInfo(canonical).isFile() || !f.open(QIODevice::ReadOnly)) {
                status = "404 Not Found";
                body = "not found";
            } else {
                status = "200 OK";
                body = f.readAll();
                served_ << QDir(folder_).relativeFilePath(canonical);
                type = contentType(canonical);
            }
        }
        ++requests_;
        QByteArray reply = "HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: "
                           + QByteArray::number(body.size()) + "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n";
        if (!head)
            reply += body;
        socket->write(reply);
        socket->disconnectFromHost();
        QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
    });
}

} // namespace lumivex::test
