#include "tools/copyform.h"
#include "tools/frameform.h"
#include "tools/histogram.h"
#include "tools/lineart.h"
#include "tools/mosaic.h"

#include "platform/accessibility.h"
#include "toolfixture.h"

#include <QAccessible>
#include <QAccessibleInterface>

#include <gtest/gtest.h>

namespace lumivex::test {
namespace {

// Every named control a window shows is reachable with a role and a caption or Dutch name;
// its hidden scratch pictures are not.
template <class W>
void expectEveryControlNamed(Main& m, std::initializer_list<std::pair<const char*, QAccessible::Role>> roles,
                             std::initializer_list<const char*> hidden = {})
{
    W window(m);
    int checked = 0;
    for (QWidget* w : window.template findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QStringLiteral("qt_")) || !w->isVisibleTo(&window) || isDecorative(w))
            continue;   // decoration is never offered to screen readers
        if (w->parentWidget() != &window && !w->parentWidget()->objectName().startsWith(QStringLiteral("Pic")) &&
            w->parentWidget()->objectName() != QStringLiteral("NewPic"))
            continue;   // the inner parts of a control
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(a, nullptr) << name.toStdString();
        EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty()) << name.toStdString() << " in " << window.objectName().toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 3);
    for (const auto& [name, role] : roles) {
        auto* w = window.template findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(QAccessible::queryAccessibleInterface(w)->role(), role) << name;
    }
    for (const char* name : hidden) {
        auto* w = window.template findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_FALSE(w->isVisibleTo(&window)) << name;
    }
}

TEST_F(ToolTest, ThePixelPassWindowsNameEveryControl)
{
    ui(m).SlideBackPic->setImage(placePicture(40, 30));
    expectEveryControlNamed<LineArt>(*m, {{"Pic1", QAccessible::Graphic}, {"Tolerance", QAccessible::ScrollBar},
                                          {"uRed", QAccessible::CheckBox}, {"StartLineArt", QAccessible::Button}});
    expectEveryControlNamed<Histogram>(*m, {{"Pic", QAccessible::Graphic}, {"ShowKnop", QAccessible::Button},
                                            {"Label2", QAccessible::StaticText}});
    expectEveryControlNamed<FrameForm>(*m, {{"LPic", QAccessible::Graphic}, {"VScroll", QAccessible::ScrollBar},
                                            {"Combo1", QAccessible::ComboBox}, {"TryKnop", QAccessible::Button}});
    expectEveryControlNamed<CopyForm>(*m, {{"Pic", QAccessible::Graphic}, {"Combo1", QAccessible::ComboBox},
                                           {"Check1", QAccessible::CheckBox}, {"ExportKnop", QAccessible::Button}},
                                      {"BackPic"});
    expectEveryControlNamed<Mosaic>(*m, {{"NewPic", QAccessible::Graphic}, {"Slider", QAccessible::ScrollBar},
                                         {"SizeOption_1", QAccessible::RadioButton},
                                         {"KleurOption", QAccessible::CheckBox}, {"StartKnop", QAccessible::Button}},
                                    {"Orgineel", "BackPic", "HelpPic"});
}

} // namespace
} // namespace lumivex::test
