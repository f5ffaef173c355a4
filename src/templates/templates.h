#pragma once
// The windows of the photo templates, registered with the main window's menus.
namespace lumivex {

class MainServices;

// Registers PipForm, GlossoForm, KwartetForm and Legitimatie: each run opens a fresh window modally.
void registerTemplateWindows(MainServices& m);

} // namespace lumivex
