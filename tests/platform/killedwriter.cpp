// A writer to be killed in the middle of its write: it starts an atomic write of a big file
// (its one argument), writes "w" to its standard output once 4 MB are in the temporary file,
// and then waits to be killed.
#include "platform/files.h"

#include <QByteArray>
#include <QFile>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    lumivex::writeFileAtomically(QFile::decodeName(argv[1]), [](QIODevice& d) {
        const QByteArray block(1 << 20, 'x');
        for (int i = 0; i < 4; ++i)
            if (d.write(block) != block.size())
                return false;
        if (::write(STDOUT_FILENO, "w", 1) != 1)
            return false;
        for (;;)
            ::pause();
    });
    return 1;
}
