#include "filetools/filetools.h"

#include "filetools/zipform.h"

namespace lumivex {

void registerFileToolWindows(Main& m)
{
    registerZipWindow(m);
}

} // namespace lumivex
