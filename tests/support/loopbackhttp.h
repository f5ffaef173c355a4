#pragma once
// A small static-file web server on 127.0.0.1 for the tests of generated web pages: it serves
// the files below one folder on a port the system picks, until it is destroyed.
#include <QString>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace lumivex::test {

class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(const QString& root);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool ok() const { return port_ > 0; }
    // "http://127.0.0.1:<port>/<relative>"
    QString url(const QString& relative) const;
    // The paths asked for, in order (for tests that check what a page loaded).
    std::vector<QString> requests() const;

private:
    void serve();
    void answer(int client);

    QString root_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::thread> clients_;
    std::vector<QString> requests_;
};

} // namespace lumivex::test
