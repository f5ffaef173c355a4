#include "core/startup.h"
#include "printing/afdrukken.h"
#include "templates/templates.h"
#include "slideshow/slideshowwindows.h"
#include "filetools/filetoolwindows.h"
#include "tools/toolwindow.h"

// The windows of the later libraries register here, one call a library.

int main(int argc, char** argv)
{
    return lumivex::runLumivex(argc, argv, {
        lumivex::registerPrintingWindows,
        lumivex::registerTemplateWindows,
        lumivex::registerSlideshowWindows,
        lumivex::registerFileToolWindows,
        lumivex::registerToolWindows,
    });
}
