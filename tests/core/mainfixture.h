#pragma once
// A main window with its menus and commands, in a program folder of its own, with the dialogs
// and the shell answered by fakes.  The window is made last and goes first.
#include "core/mainwindow.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <memory>

namespace lumivex::test {

struct MainWindowTest : ::testing::Test {
    TempProgramFolder folder;
    FakeDialogs dialogs;
    FakeShell shell;
    std::unique_ptr<Main> m;

    void SetUp() override
    {
        m = std::make_unique<Main>();
    }
};

} // namespace lumivex::test
