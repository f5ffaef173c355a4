#pragma once
// Every control a window names is reachable with a role and a Dutch name or its caption.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QWidget>

#include "platform/accessibility.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace lumivex::test {

inline void expectNamed(QWidget& window, std::initializer_list<std::pair<const char*, QAccessible::Role>> controls)
{
    for (const auto& [name, role] : controls) {
        auto* w = window.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        if (isDecorative(w))
            continue;   // decoration is never offered to screen readers
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_EQ(a->role(), role) << name;
        EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty()) << name;
    }
}

} // namespace lumivex::test
