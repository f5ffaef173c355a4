#include "tools/loep.h"
#include "tools/puzzelform.h"
#include "tools/sizeform.h"

#include "platform/screen.h"
#include "accessiblenames.h"
#include "toolfixture.h"

#include <QAccessible>
#include <QAccessibleInterface>

#include <gtest/gtest.h>

namespace lumivex::test {
namespace {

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
