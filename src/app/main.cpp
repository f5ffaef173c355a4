#include "core/startup.h"
#include "tools/toolwindow.h"

// The windows of the later libraries register here, one call a library.

int main(int argc, char** argv)
{
    return lumivex::runLumivex(argc, argv, {
        lumivex::registerToolWindows,
    });
}
