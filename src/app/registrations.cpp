#include "app/registrations.h"

#include "filetools/filetoolwindows.h"
#include "printing/afdrukken.h"
#include "slideshow/slideshowwindows.h"
#include "templates/templates.h"
#include "tools/toolwindow.h"

#include <array>

namespace lumivex {

std::span<const WindowRegistration> allWindowRegistrations()
{
    // The windows of the later libraries register here, one call a library.
    static constexpr std::array<WindowRegistration, 5> registrations{
        registerPrintingWindows, registerTemplateWindows, registerSlideshowWindows,
        registerFileToolWindows, registerToolWindows,
    };
    return registrations;
}

} // namespace lumivex
