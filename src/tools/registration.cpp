#include "tools/sizeform.h"
#include "tools/toolwindow.h"

namespace lumivex {

void registerToolWindows(Main& m)
{
    registerToolWindow<SizeForm>(m, QStringLiteral("SizeForm"));
}

} // namespace lumivex
