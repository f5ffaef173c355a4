#include "slideshow/slideshowwindows.h"

#include "core/mainmenus.h"
#include "core/mainwindow.h"
#include "slideshow/flipform.h"
#include "slideshow/img2htm.h"
#include "slideshow/slideform.h"
#include "slideshow/webform.h"

namespace lumivex {

void registerSlideshowWindows(Main& m)
{
    m.menus().registerWindow(QStringLiteral("SlideForm"), [&m] {
        SlideForm f(m);
        f.exec();
    });
    m.menus().registerWindow(QStringLiteral("FlipForm"), [&m] {
        FlipForm window(m);
        window.exec();
    });
    m.menus().registerWindow(QStringLiteral("Img2Htm"), [&m] {
        Img2Htm window(m);
        window.exec();
    });
    m.menus().registerWindow(QStringLiteral("Webform"), [&m] {
        Webform window(m);
        window.exec();
    });
}

} // namespace lumivex
