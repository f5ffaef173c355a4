#include "slideshow/slideshowwindows.h"

#include "core/mainmenus.h"
#include "core/mainservices.h"
#include "core/windowids.h"
#include "slideshow/flipform.h"
#include "slideshow/img2htm.h"
#include "slideshow/slideform.h"
#include "slideshow/webform.h"

namespace lumivex {

void registerSlideshowWindows(MainServices& m)
{
    m.menus().registerWindow(WindowId::SlideForm, [&m] {
        SlideForm f(m);
        f.openModal();
    });
    m.menus().registerWindow(WindowId::FlipForm, [&m] {
        FlipForm window(m);
        window.openModal();
    });
    m.menus().registerWindow(WindowId::Img2Htm, [&m] {
        Img2Htm window(m);
        window.openModal();
    });
    m.menus().registerWindow(WindowId::Webform, [&m] {
        Webform window(m);
        window.openModal();
    });
}

} // namespace lumivex
