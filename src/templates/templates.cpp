#include "templates/templates.h"

#include "core/mainmenus.h"
#include "core/mainwindow.h"
#include "templates/glossoform.h"
#include "templates/kwartetform.h"
#include "templates/legitimatie.h"
#include "templates/pipform.h"

namespace lumivex {

void registerTemplateWindows(Main& m)
{
    m.menus().registerWindow(QStringLiteral("PipForm"), [&m] {
        templates::PipForm w(m);
        w.exec();
    });
    m.menus().registerWindow(QStringLiteral("GlossoForm"), [&m] {
        templates::GlossoForm w(m);
        w.exec();
    });
    m.menus().registerWindow(QStringLiteral("KwartetForm"), [&m] {
        templates::KwartetForm w(m);
        w.exec();
    });
    m.menus().registerWindow(QStringLiteral("Legitimatie"), [&m] {
        templates::Legitimatie w(m);
        w.exec();
    });
}

} // namespace lumivex
