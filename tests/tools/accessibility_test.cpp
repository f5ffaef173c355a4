#include "tools/loep.h"
#include "tools/puzzelform.h"
#include "tools/sizeform.h"

#include "platform/screen.h"
#include "toolfixture.h"

#include <QAccessible>
#include <QAccessibleInterface>

#include <gtest/gtest.h>

namespace lumivex::test {
namespace {

// Every control the windows name is reachable with a role and a Dutch name or its caption.
void expectNamed(QWidget& window, std::initializer_list<std::pair<const char*, QAccessible::Role>> controls)
{
    for (const auto& [name, role] : controls) {
        auto* w = window.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_EQ(a->role(), role) << name;
        EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty()) << name;
    }
}

TEST_F(ToolTest, EveryControlHasItsRoleAndAName)
{
    {
        SizeForm f(*m);
        expectNamed(f, {{"Pic1", QAccessible::Graphic}, {"ProcentScroll", QAccessible::ScrollBar},
                        {"Text1", QAccessible::EditableText}, {"Text2", QAccessible::EditableText},
                        {"Check1", QAccessible::CheckBox}, {"OkKnop", QAccessible::Button},
                        {"CancelKnop", QAccessible::Button}, {"ResetKnop", QAccessible::Button},
                        {"Label13", QAccessible::StaticText}});
    }
    {
        PuzzelForm f(*m);
        expectNamed(f, {{"Combo1", QAccessible::ComboBox}, {"Combo2", QAccessible::ComboBox},
                        {"KleurOption_0", QAccessible::RadioButton}, {"Check1", QAccessible::CheckBox},
                        {"OkKnop", QAccessible::Button}});
    }
    {
        FixedScreen screen(QImage(20, 20, QImage::Format_RGB32), {});
        Loep f(*m);
        expectNamed(f, {{"LoepPic", QAccessible::Graphic}, {"VScroll1", QAccessible::ScrollBar},
                        {"Picture2", QAccessible::Graphic}});
    }
}

} // namespace
} // namespace lumivex::test
