#pragma once
// Headless Chromium for the tests of generated web pages: the DOM after the page's scripts
// ran, or a screenshot.  Every run has its own profile folder and reaches no network: every
// host name resolves to nothing, and only 127.0.0.1 (the tests' loopback server) is reached.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace lumivex::test {

// The chromium program, or "" when it is not installed (the tests then skip, saying why).
QString chromiumProgram();
// The reason a test gives when it skips for want of chromium.
inline const char* chromiumMissing() { return "chromium is not installed (package chromium)"; }

struct ChromiumOptions {
    int virtualTimeMs = 5000;       // --virtual-time-budget
    QSize window{1024, 768};        // --window-size
    QStringList extraArguments;     // e.g. --allow-file-access-from-files
};

// The page's DOM once its scripts have run (--dump-dom); empty when chromium failed.
QByteArray chromiumDumpDom(const QString& url, const ChromiumOptions& options = {});
// A screenshot of the page (--screenshot); a null picture when chromium failed.
QImage chromiumScreenshot(const QString& url, const ChromiumOptions& options = {});

// A file path as a file:// address.
QString fileUrl(const QString& path);

} // namespace lumivex::test
