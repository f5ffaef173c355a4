// A zip run stopped in the middle of writing its archive: it packs the files of a folder (its
// first argument) into an archive (its second), which it updates when it is there.  Once
// libzip's own temporary file of the new archive beside the archive holds 1 MB, it writes "w"
// to its standard output and waits for a byte on its standard input to finish (exit status 0
// when the archive is written), or to be killed.
#include "filetools/cgzipfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    QCoreApplication app(argc, argv);
    const QString folder = QFile::decodeName(argv[1]);
    const QString archive = QFile::decodeName(argv[2]);
    const QDir beside = QFileInfo(archive).absoluteDir();
    const QRegularExpression libzipTemporary(QStringLiteral("^\\.lumivex-tmp-.*\\.[A-Za-z0-9]{6}$"));

    // The zip run pumps the event loop while libzip writes: each pass looks for libzip's file.
    bool stopped = false;
    QTimer look;
    look.setInterval(0);
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (stopped)
            return;
        const QStringList written = beside.entryList(QDir::Files | QDir::Hidden).filter(libzipTemporary);
        if (written.isEmpty() || QFileInfo(beside.filePath(written[0])).size() < (1 << 20))
            return;
        stopped = true;
        char go = 0;
        if (::write(STDOUT_FILENO, "w", 1) != 1)
            ::_exit(3);
        while (::read(STDIN_FILENO, &go, 1) != 1)
            ::pause(); // no one to say go on: wait to be killed
    });
    look.start();

    lumivex::CGZipFiles zip;
    zip.setZipFileName(archive);
    zip.AddFile(folder + QStringLiteral("/*.*"));
    return zip.MakeZipFile() == 0 && stopped ? 0 : 1;
}
