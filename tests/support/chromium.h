#pragma once
// Headless Chromium for tests of generated web pages, and a loopback web server that serves a
// folder to it.  Chromium runs with a private profile, no network (every host name fails to
// resolve) and virtual time, so timers of a page run ahead without the test waiting for them.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <memory>

namespace lumivex::test {

// The chromium program on the PATH; "" when there is none (tests then skip, saying so).
QString chromiumProgram();

// Loads `url` headless for `virtualMs` milliseconds of virtual time and hands back the page's
// DOM as serialised then.  false with the reason in *why when Chromium is missing or fails.
// The event loop runs meanwhile, so a LoopbackServer of the same thread answers.
bool chromiumDumpDom(const QString& url, int virtualMs, QByteArray* dom, QString* why = nullptr);

// The same, as a screenshot of a window of the given size.
bool chromiumScreenshot(const QString& url, int virtualMs, QSize window, QImage* shot, QString* why = nullptr);

// The same with the options gathered: the DOM ("" when Chromium failed) or the screenshot (a
// null picture when it failed).
struct ChromiumOptions {
    int virtualTimeMs = 5000;       // --virtual-time-budget
    QSize window{1024, 768};        // --window-size
    QStringList extraArguments;     // e.g. --allow-file-access-from-files
};
QByteArray chromiumDumpDom(const QString& url, const ChromiumOptions& options = {});
QImage chromiumScreenshot(const QString& url, const ChromiumOptions& options = {});

// The reason a test gives when it skips for want of chromium.
inline const char* chromiumMissing() { return "chromium is not installed (package chromium)"; }

// A file path as a file:// address.
QString fileUrl(const QString& path);

// The attributes of the first element whose start tag has `attribute` ("" when none), read
// from a serialised DOM: e.g. elementAttribute(dom, "data-pictures", "data-loaded").
QString elementAttribute(const QByteArray& dom, const QString& marker, const QString& attribute);

// A small web server on 127.0.0.1 at a free port, serving the files below one folder to GET and
// HEAD.  It answers in the thread that made it, while that thread runs its event loop, one
// request per connection; requests are bounded in size, names outside the folder are refused,
// and it stops when it is destroyed.
class LoopbackServer : public QObject {
public:
    explicit LoopbackServer(const QString& folder);
    ~LoopbackServer() override;
    bool listening() const { return server_.isListening(); }
    // http://127.0.0.1:<port>/<path>
    QString url(const QString& path) const;
    int requests() const { return requests_; }
    // The paths below the folder that were served whole, in the order asked.
    const QStringList& served() const { return served_; }

private:
    void serve(class QTcpSocket* socket);
    QString folder_;
    QTcpServer server_;
    int requests_ = 0;
    QStringList served_;
};

} // namespace lumivex::test
