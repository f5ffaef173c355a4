// A writer stopped in the middle of its write: it starts an atomic write of a big file (its
// one argument), writes "w" to its standard output once 4 MB are in the temporary file, and
// then waits for a byte on its standard input to finish the write (exit status 0 when the file
// is in place), or to be killed.
#include "platform/files.h"

#include <QByteArray>
#include <QFile>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const bool written = lumivex::writeFileAtomically(QFile::decodeName(argv[1]), [](QIODevice& d) {
        const QByteArray block(1 << 20, 'x');
        for (int i = 0; i < 4; ++i)
            if (d.write(block) != block.size())
                return false;
        char go = 0;
        if (::write(STDOUT_FILENO, "w", 1) != 1)
            return false;
        while (::read(STDIN_FILENO, &go, 1) != 1)
            ::pause(); // no one to say go on: wait to be killed
        return d.write(block) == block.size();
    });
    return written ? 0 : 1;
}
