#include "templates/templates.h"

#include "core/mainmenus.h"
#include "core/mainservices.h"
#include "core/windowids.h"
#include "templates/glossoform.h"
#include "templates/kwartetform.h"
#include "templates/legitimatie.h"
#include "templates/pipform.h"

namespace lumivex {

namespace {

// Each run opens a fresh window of type W on the main window.
template <class W>
void registerTemplateWindow(MainServices& m, WindowId id)
{
    m.menus().registerWindow(id, [&m] {
        W w(m);
        w.openModal();
    });
}

} // namespace

void registerTemplateWindows(MainServices& m)
{
    registerTemplateWindow<templates::PipForm>(m, WindowId::PipForm);
    registerTemplateWindow<templates::GlossoForm>(m, WindowId::GlossoForm);
    registerTemplateWindow<templates::KwartetForm>(m, WindowId::KwartetForm);
    registerTemplateWindow<templates::Legitimatie>(m, WindowId::Legitimatie);
}

} // namespace lumivex
