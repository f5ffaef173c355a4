#pragma once
// A private print server for the tests that print for real.
//
// It starts its own cupsd in the foreground in a temporary folder (its own configuration,
// spool, log and socket; no network port), with one queue, "LumivexCapture", made the
// default.  The queue's backend, lvxcapture, keeps every job as jobs/job-<id>.pdf; its printer
// description offers A5, A4 and A3 with unprintable edges of 18 points and takes PDF as it is.
// A second queue, "LumivexRaw", has no printer description at all (a raw queue, as a
// driverless one looks to a program) and keeps its jobs in the same folder.
// CUPS_SERVER points at the socket, so it must be started before the test program asks for
// any printer.  The server is stopped by its process id when the program ends.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class QProcess;

namespace lumivex::test {

class CupsTestQueue {
public:
    // The one server of this test program, started at the first call.
    static CupsTestQueue& shared();

    ~CupsTestQueue();
    CupsTestQueue(const CupsTestQueue&) = delete;
    CupsTestQueue& operator=(const CupsTestQueue&) = delete;

    bool available() const { return ok_; }
    // Why the server is not there (for GTEST_SKIP).
    QString reason() const { return reason_; }

    static QString queueName() { return QStringLiteral("LumivexCapture"); }
    static QString rawQueueName() { return QStringLiteral("LumivexRaw"); }
    QString socketPath() const;
    QString jobsFolder() const;

    // The job files kept so far, in job order.
    QStringList jobFiles() const;
    // Waits until at least count job files are there (up to timeoutMs); returns them.
    QStringList waitForJobs(int count, int timeoutMs = 60000) const;
    // The jobs the server knows of, finished or not (lpstat -W all -o).
    int jobCount() const;
    // Removes the kept job files (the server's job numbers go on).
    void clearJobs() const;

private:
    CupsTestQueue();
    bool start();
    bool run(const QString& program, const QStringList& args, QString* output = nullptr) const;

    QTemporaryDir dir_;
    bool ok_ = false;
    QString reason_;
    std::unique_ptr<QProcess> server_;
    qint64 pid_ = 0;
};

} // namespace lumivex::test
