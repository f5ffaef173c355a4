// Folder browser and picture loading of the main window.
#include "core/mainwindow.h"

namespace lumivex {

void Main::setupBrowser() {}
void Main::Drive1_Change() {}
void Main::Dir1_Change() {}
void Main::Dir1_MouseDown(const QPoint&) {}
void Main::FileMap_Click(int) {}
void Main::Check1_Click() {}
void Main::List1_Click() {}
void Main::List1_MouseMove(int) {}
void Main::FileInfo_Click() {}
void Main::DpiScreen_Click() {}
void Main::Drive2_Change() {}

} // namespace lumivex
