#include "support/loopbackhttp.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lumivex::test {
namespace {

QByteArray contentType(const QString& path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("htm") || ext == QLatin1String("html"))
        return "text/html";
    if (ext == QLatin1String("js"))
        return "text/javascript";
    if (ext == QLatin1String("xml"))
        return "application/xml";
    if (ext == QLatin1String("css"))
        return "text/css";
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return "image/jpeg";
    if (ext == QLatin1String("png"))
        return "image/png";
    if (ext == QLatin1String("gif"))
        return "image/gif";
    return "application/octet-stream";
}

void sendAll(int fd, const QByteArray& bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + sent, static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += n;
    }
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer(const QString& root) : root_(root)
{
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0)
        return;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;   // the system picks a free port
    socklen_t len = sizeof addr;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(listener_);
        listener_ = -1;
        return;
    }
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    std::vector<std::thread> clients;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        clients.swap(clients_);
    }
    for (std::thread& t : clients)
        t.join();
    if (listener_ >= 0)
        ::close(listener_);
}

QString LoopbackHttpServer::url(const QString& relative) const
{
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(port_).arg(relative);
}

std::vector<QString> LoopbackHttpServer::requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

void LoopbackHttpServer::serve()
{
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        std::lock_guard<std::mutex> lock(mutex_);
        clients_.emplace_back([this, client] { answer(client); });
    }
}

void LoopbackHttpServer::answer(int client)
{
    // The request head, read for at most 2 seconds and 16 KiB.
    QByteArray head;
    char buffer[4096];
    while (!head.contains("\r\n\r\n") && head.size() < 16384 && !stop_) {
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0)
            break;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        head.append(buffer, n);
    }
    const QList<QByteArray> words = head.left(head.indexOf("\r\n")).split(' ');
    QByteArray reply;
    if (words.size() >= 2 && (words[0] == "GET" || words[0] == "HEAD")) {
        const QString path = QUrl::fromPercentEncoding(words[1].left(words[1].indexOf('?') < 0 ? words[1].size()
                                                                                             : words[1].indexOf('?')));
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(path);
        }
        const QString file = root_ + path;
        QFile f(file);
        if (!path.split(u'/').contains(QStringLiteral("..")) && QFileInfo(file).isFile() &&
            f.open(QIODevice::ReadOnly)) {
            const QByteArray body = f.readAll();
            reply = "HTTP/1.1 200 OK\r\nContent-Type: " + contentType(file) + "\r\nContent-Length: " +
                    QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
            if (words[0] == "GET")
                reply += body;
        } else {
            reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        }
    } else if (!head.isEmpty()) {
        reply = "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    }
    sendAll(client, reply);
    ::close(client);
}

} // namespace lumivex::test
