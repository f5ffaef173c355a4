// How the windows meet the eye: every window and every program opens wholly on the screen's
// available area, raised and active, under a real window manager (WindowsOnScreen.* and
// ProgramsOnScreen.* run under Xvfb with openbox at two screen sizes); a disabled control is
// drawn disabled; every shown text can be read where it is drawn, on any program-wide
// background, and every caption has its height.
#include "app/appwindows.h"
#include "controls/dialogbase.h"
#include "controls/form.h"
#include "core/algemeen.h"
#include "platform/accessibility.h"
#include "platform/clipboard.h"
#include "plugins/neon/neonform.h"
#include "plugins/resize/resizewindow.h"
#include "plugins/slideshow/playerwindow.h"
#include "support/captionfit.h"
#include "support/testutil.h"
#include "support/windowlook.h"

#include <QComboBox>
#include <QCheckBox>
#include <QPainter>
#include <QAbstractButton>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

// A colour by its name in the tests' messages and names (the program's background of the start
// for an invalid one).
void PrintTo(const QColor& c, std::ostream* out) { *out << (c.isValid() ? c.name().toStdString() : "start"); }

namespace lumivex::test {
namespace {

std::string report(const QStringList& faults) { return faults.join(u'\n').toStdString(); }

#define SKIP_WITHOUT_WINDOW_MANAGER()                                   \
    if (const QString why = whyNoWindowManager(); !why.isEmpty())          \
        GTEST_SKIP() << why.toStdString();

// What is wrong with where a shown window lies once the window manager has framed, mapped and
// activated it: its frame not wholly on its screen's available area, not centred there when the
// window gives no place of its own (centred: a window that covers its screen is not), or the
// window not active.  Empty when all is well.
QString placementFault(QWidget* w, bool centred)
{
    const bool frameless = w->isFullScreen() || (w->windowFlags() & Qt::FramelessWindowHint);
    // Framed: the frame's margins known and none below 0 (as they are while it is being framed).
    const auto settledNow = [&] {
        const QWindow* h = w->windowHandle();
        const QMargins m = h ? h->frameMargins() : QMargins();
        return h && h->isExposed() && w->isActiveWindow() && m.left() >= 0 && m.top() >= 0 && m.right() >= 0
            && m.bottom() >= 0 && (frameless || !m.isNull());
    };
    bool settled = QTest::qWaitFor(settledNow, 5000);
    QTest::qWait(150);   // a last move of the window reaches the window manager
    settled = settled && QTest::qWaitFor(settledNow, 1000);
    QStringList faults;
    if (!settled)
        faults << QStringLiteral("niet omlijst, getoond en actief (omlijst: %1, actief: %2)")
                      .arg(!w->windowHandle()->frameMargins().isNull())
                      .arg(w->isActiveWindow());
    // The frame: the window's place with the window manager's margins around it (Qt's own frame
    // geometry can still read 1 x 1 for a while after the window was mapped).
    const QRect frame = w->geometry().marginsAdded(w->windowHandle()->frameMargins());
    const QRect area = w->screen()->availableGeometry();
    const auto text = [](const QRect& r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); };
    if (!area.contains(frame))
        faults << QStringLiteral("frame %1 buiten het scherm %2").arg(text(frame), text(area));
    // Centred, give or take the frame (a window that centres itself leaves its frame out).
    const QPoint off = frame.center() - area.center();
    const QMargins m = w->windowHandle()->frameMargins();
    if (centred && frame != w->screen()->geometry()
        && (std::abs(off.x()) > m.left() + m.right() + 1 || std::abs(off.y()) > m.top() + m.bottom() + 1))
        faults << QStringLiteral("frame %1 niet midden op het scherm %2").arg(text(frame), text(area));
    return faults.join(QStringLiteral("; "));
}

struct WindowsOnScreen : ProgramWindows {};

TEST_F(WindowsOnScreen, TheMainWindowAndEveryRegisteredWindowOpenWhollyOnTheScreen)
{
    SKIP_WITHOUT_WINDOW_MANAGER();
    QStringList faults;
    const auto check = [&](const QString& name, QWidget* w) {
        // The magnifier opens beside the main window.
        if (const QString fault = placementFault(w, name != QLatin1String("Loep")); !fault.isEmpty())
            faults << name + QStringLiteral(": ") + fault;
    };
    check(QStringLiteral("Main"), m.get());
    int opened = 0;
    for (WindowId id : commandWindowIds()) {
        if (m->menus().available(id) && openWindow(id, [&](QWidget* w) { check(windowName(id), w); }))
            ++opened;
    }
    EXPECT_GE(opened, 13);
    EXPECT_TRUE(faults.isEmpty()) << report(faults);
}

// The magnifier's place beside the main window, dragged half off the screen to the right, would
// cut it: it opens moved inside.
TEST_F(WindowsOnScreen, AWindowWhosePlaceWouldCutItIsMovedInside)
{
    SKIP_WITHOUT_WINDOW_MANAGER();
    ASSERT_TRUE(placementFault(m.get(), true).isEmpty());
    const QRect area = m->screen()->availableGeometry();
    m->move(area.right() - m->width() / 2, area.top());
    ASSERT_TRUE(QTest::qWaitFor([&] { return m->frameGeometry().right() > area.right(); }, 3000));
    QString fault;
    ASSERT_TRUE(openWindow(WindowId::Loep, [&](QWidget* w) { fault = placementFault(w, false); }));
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
}

// Hands each of the three programs of Plugins to inspect with its name, shown as it starts:
// Resize, Neon on a picture on the clipboard and Slideshow on a list of one picture.
void forEachProgram(const std::function<void(const QString&, QWidget*)>& inspect)
{
    TempProgramFolder folder;
    FakeDialogs dialogs;
    const auto shown = [&](const QString& name, QWidget* w) {
        w->show();
        inspect(name, w);
        w->hide();
    };
    {
        resize::Main window;
        shown(QStringLiteral("Resize"), &window);
    }
    {
        MemoryClipboard board;
        board.setImage(seededImage(40, 30, 4));
        neon::NeonForm form;
        form.endProgram = [] {};
        shown(QStringLiteral("Neon"), &form);
    }
    {
        QImage slide(160, 120, QImage::Format_RGB32);
        slide.fill(Qt::red);
        ASSERT_TRUE(slide.save(folder.file(QStringLiteral("a.png"))));
        QFile list(folder.file(QStringLiteral("Slideshow.lst")));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write(folder.file(QStringLiteral("a.png")).toUtf8() + "\r\n");
        list.close();
        player::Main window;
        ASSERT_TRUE(window.loaded());
        shown(QStringLiteral("Slideshow"), &window);
    }
}

// The three programs of Plugins as they start beside Lumivex: another program's window (here
// one without a frame, so that the programs learn nothing of the frame from it) holds the
// middle of the screen.
TEST(ProgramsOnScreen, ResizeNeonAndSlideshowOpenWhollyOnTheScreen)
{
    SKIP_WITHOUT_WINDOW_MANAGER();
    QWidget lumivex(nullptr, Qt::FramelessWindowHint);
    lumivex.resize(700, 500);
    lumivex.move(lumivex.screen()->availableGeometry().center() - lumivex.rect().center());
    lumivex.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lumivex));
    QStringList faults;
    forEachProgram([&](const QString& name, QWidget* w) {
        if (const QString fault = placementFault(w, true); !fault.isEmpty())
            faults << name + QStringLiteral(": ") + fault;
    });
    EXPECT_TRUE(faults.isEmpty()) << report(faults);
}

// The texts whose two colours the windows' designs give both, dimmed on purpose: the clock in
// the toolbar strip, the descriptions of the cards not being edited, the slideshow's counter
// and pause; and the text window's sample, which shows the colour the user is choosing (black
// at the start) on whatever background.  Each with the colours it is drawn in, text first (an
// invalid background: any).
struct DesignedColours {
    const char* window;
    const char* control;
    QColor text;
    QColor background;
};
const DesignedColours kDesignedColours[] = {
    {"Main", "Main/client/MenuPic/KlokLabel", QColor(90, 90, 0), QColor(130, 130, 0)},
    {"KwartetForm", "KwartetForm/Pic/Naam_", QColor(120, 120, 120), QColor(Qt::white)},
    {"Slideshow", "Main/Label", QColor(90, 90, 110), QColor(20, 20, 40)},
    {"TekstForm", "TekstForm/Label11", QColor(Qt::black), QColor()},
};

// Whether a fault of the contrast walk is a text in its design's own colours (the text as drawn
// within the soft edge of its letters).
bool designed(const QString& window, const ContrastFault& fault)
{
    for (const DesignedColours& d : kDesignedColours) {
        const auto near = [](const QColor& a, const QColor& b, int by) {
            return std::abs(a.red() - b.red()) <= by && std::abs(a.green() - b.green()) <= by &&
                   std::abs(a.blue() - b.blue()) <= by;
        };
        if (window.startsWith(QLatin1String(d.window)) && fault.control.startsWith(QLatin1String(d.control)) &&
            near(fault.drawn.text, d.text, 12) &&
            (!d.background.isValid() || near(fault.drawn.background, d.background, 0)))
            return true;
    }
    return false;
}

// Every text a window shows can be read where it is drawn: the main window's panels, its
// dialogs, every window the menus open and the three programs, on the program-wide background
// colour of the start and on ones the user may choose (dark, middle grey, light) — a window's
// texts take their colours with their backgrounds.
struct TextOnBackground : ProgramWindows, ::testing::WithParamInterface<QColor> {
    void SetUp() override
    {
        ProgramWindows::SetUp();
        if (GetParam().isValid()) {
            Algemeen& a = algemeen();
            a.BackgroundRed = GetParam().red();
            a.BackgroundGreen = GetParam().green();
            a.BackgroundBlue = GetParam().blue();
            m->ApplyBackgroundColour();
        }
    }
};

TEST_P(TextOnBackground, EveryShownTextKeepsItsContrast)
{
    QStringList faults;
    const auto check = [&](const QString& name, QWidget* w) {
        for (const ContrastFault& fault : contrastFaults(w))
            if (!designed(name, fault))
                faults << name + QStringLiteral(": ") + fault.text();
    };
    EXPECT_GE(forEveryWindow(check), 13);
    forEachProgram(check);
    EXPECT_TRUE(faults.isEmpty()) << report(faults);
}

INSTANTIATE_TEST_SUITE_P(ProgramBackgrounds, TextOnBackground,
                         ::testing::Values(QColor(), QColor(30, 30, 50), QColor(128, 128, 128), QColor(255, 255, 255)),
                         [](const auto& info) {
                             return info.param.isValid() ? info.param.name().mid(1).toStdString()
                                                         : std::string("start");
                         });

// The programs' captions whole, in width and height, as the walk over the windows of the
// menus holds them.
TEST(ProgramsLook, TheProgramsShowEveryCaptionWhole)
{
    QStringList faults;
    forEachProgram([&](const QString& name, QWidget* w) {
        for (const QString& fault : captionFaults(w))
            faults << name + QStringLiteral(": ") + fault;
    });
    EXPECT_TRUE(faults.isEmpty()) << report(faults);
}

// The look of a disabled control: the colour helpers leave the disabled text to the style; a
// colour set for every group is found.
TEST(DisabledLook, AColourForEveryGroupHidesTheDisabledLookAndIsFound)
{
    QWidget window;
    window.setObjectName(QStringLiteral("Form"));
    auto* everyGroup = new QLabel(QStringLiteral("Tekst"), &window);
    everyGroup->setObjectName(QStringLiteral("Label1"));
    QPalette p = everyGroup->palette();
    p.setColor(QPalette::WindowText, QColor(64, 64, 64));
    everyGroup->setPalette(p);
    auto* helped = new QLabel(QStringLiteral("Tekst"), &window);
    helped->setObjectName(QStringLiteral("Label2"));
    setControlText(helped, QColor(64, 64, 64));
    auto* button = new QPushButton(QStringLiteral("Knop"), &window);
    button->setObjectName(QStringLiteral("Knop"));
    setControlFace(button, QColor(20, 20, 40));
    setControlText(button, QColor(230, 230, 250), {QPalette::ButtonText});
    auto* option = new QRadioButton(QStringLiteral("Optie"), &window);
    option->setObjectName(QStringLiteral("Option1"));
    setControlColours(option, QColor(20, 20, 40), QColor(230, 230, 250));
    auto* hidden = new QLabel(QStringLiteral("Tekst"), &window);
    hidden->setPalette(p);
    hidden->hide();
    for (QWidget* w : {static_cast<QWidget*>(everyGroup), static_cast<QWidget*>(helped),
                       static_cast<QWidget*>(button), static_cast<QWidget*>(option), static_cast<QWidget*>(hidden)})
        w->setEnabled(false);
    window.show();

    EXPECT_EQ(disabledLookFaults(&window),
              QStringList{QStringLiteral("Form/Label1: uitgeschakeld maar in de kleur van ingeschakeld (#404040)")});
    EXPECT_EQ(helped->palette().color(QPalette::Active, QPalette::WindowText), QColor(64, 64, 64));
    EXPECT_EQ(option->palette().color(QPalette::Inactive, QPalette::WindowText), QColor(230, 230, 250));
    EXPECT_EQ(button->palette().color(QPalette::Active, QPalette::ButtonText), QColor(230, 230, 250));
}

// How near the caption of an option button comes to the colour: the smallest difference of a
// channel over the pixels of its caption as drawn.
int nearestTo(const QImage& drawn, const QRadioButton* option, const QColor& c)
{
    QStyleOptionButton o;
    o.initFrom(option);
    o.text = option->text();
    const QRect caption = option->style()->subElementRect(QStyle::SE_RadioButtonContents, &o, option) & drawn.rect();
    int nearest = 255;
    for (int y = caption.top(); y <= caption.bottom(); ++y)
        for (int x = caption.left(); x <= caption.right(); ++x) {
            const QColor p = drawn.pixelColor(x, y);
            nearest = std::min(nearest, std::max({std::abs(p.red() - c.red()), std::abs(p.green() - c.green()),
                                                  std::abs(p.blue() - c.blue())}));
        }
    return nearest;
}

// The print window's "A3" (from 16 pictures a page) and "Pdf bestand" (from 6) are drawn
// disabled: their captions lose the window's text colour for the style's grey.
TEST_F(ProgramWindows, ThePrintWindowDrawsItsDisabledOptionsDisabled)
{
    bool checked = false;
    const bool opened = openWindow(WindowId::Afdrukken, [&](QWidget* w) {
        auto* layouts = w->findChild<QScrollBar*>(QStringLiteral("VScroll1"));
        ASSERT_NE(layouts, nullptr);
        layouts->setValue(16);
        for (const char* name : {"Formaat_1", "Option1_2"}) {
            SCOPED_TRACE(name);
            auto* option = w->findChild<QRadioButton*>(QLatin1String(name));
            ASSERT_NE(option, nullptr);
            EXPECT_FALSE(option->isEnabled());
            const QColor text = option->palette().color(QPalette::Active, QPalette::WindowText);
            const QImage disabled = option->grab().toImage();
            option->setEnabled(true);
            const QImage enabled = option->grab().toImage();
            option->setEnabled(false);
            EXPECT_LE(nearestTo(enabled, option, text), 16);
            EXPECT_GE(nearestTo(disabled, option, text), 64);
        }
        EXPECT_TRUE(disabledLookFaults(w).isEmpty()) << report(disabledLookFaults(w));
        checked = true;
    });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(checked);
}

// The folder copy window's five check boxes and two options are placed 180 twips (12 pixels)
// high, less than the style's box and circle: each keeps its top and gets the height of its
// box or circle and of its text.
TEST_F(ProgramWindows, TheFolderCopyWindowsOptionsKeepTheirTopAndGetTheirHeight)
{
    struct Row {
        const char* name;
        int top; // twips
    };
    const Row rows[] = {{"Option1_1", 270}, {"Option1_2", 540}, {"Check1_0", 330}, {"Check1_1", 600},
                        {"Check1_2", 870},  {"Check1_3", 1140}, {"Check1_4", 1800}};
    bool checked = false;
    const bool opened = openWindow(WindowId::CopyMap, [&](QWidget* w) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            auto* b = w->findChild<QAbstractButton*>(QLatin1String(row.name));
            ASSERT_NE(b, nullptr);
            QStyleOption opt;
            opt.initFrom(b);
            const bool option = qobject_cast<QRadioButton*>(b) != nullptr;
            const int indicator = b->style()->pixelMetric(
                option ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, &opt, b);
            EXPECT_EQ(b->y(), row.top / 15);
            EXPECT_GE(b->height(), indicator);
            EXPECT_GE(b->height(), b->fontMetrics().height());
            EXPECT_GT(b->height(), 180 / 15);
        }
        EXPECT_TRUE(captionFaults(w).isEmpty()) << report(captionFaults(w));
        checked = true;
    });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(checked);
}

// The measure of the contrast walk: a text drawn in known colours measures as those colours
// (within the soft edges of small letters), small or large, dark on light or light on dark, on
// a flat face or on one that runs from light to dark; a text barely unlike its background and a
// region without a text cannot be read.
TEST(TextContrast, ATextMeasuresAsTheColoursItIsDrawnIn)
{
    struct Case {
        QColor text;
        QColor background; // of the top row; a gradient grows 2 % lighter each row
        bool gradient;
    };
    const Case cases[] = {
        {Qt::black, Qt::white, false},
        {Qt::white, QColor(0x28, 0x74, 0xa4), false},
        {QColor(230, 230, 250), QColor(30, 30, 50), false},
        {QColor(120, 120, 120), Qt::white, false},
        {QColor(250, 250, 250), QColor(235, 235, 235), false},
        {Qt::black, QColor(160, 160, 160), true},
    };
    for (const Case& c : cases) {
        for (int points : {8, 11}) {
            SCOPED_TRACE(
                QStringLiteral("%1 op %2, %3 pt").arg(c.text.name(), c.background.name()).arg(points).toStdString());
            QImage picture(120, 24, QImage::Format_RGB32);
            picture.setDotsPerMeterX(3780);
            picture.setDotsPerMeterY(3780);
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    picture.setPixelColor(x, y, c.gradient ? c.background.lighter(100 + 2 * y) : c.background);
            QPainter p(&picture);
            QFont f(QStringLiteral("Arial"));
            f.setPointSize(points);
            p.setFont(f);
            p.setPen(c.text);
            p.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Naam 0 / 12"));
            p.end();
            const DrawnText drawn = drawnText(picture, QRegion(picture.rect()));
            const double drawnIn = contrastRatio(c.text, c.background);
            if (drawnIn < kReadableContrast) {
                EXPECT_LT(drawn.contrast, kReadableContrast);
            } else if (c.gradient) {
                // Against the rows it lies on, all lighter than the top one.
                EXPECT_GE(drawn.contrast, drawnIn * 0.9);
                EXPECT_LE(drawn.contrast, contrastRatio(c.text, c.background.lighter(100 + 2 * 23)));
            } else {
                EXPECT_NEAR(drawn.contrast, drawnIn, drawnIn * 0.1);
                EXPECT_EQ(drawn.background, c.background);
            }
        }
    }
    QImage empty(40, 10, QImage::Format_RGB32);
    empty.fill(QColor(200, 200, 230));
    const DrawnText none = drawnText(empty, QRegion(empty.rect()));
    EXPECT_EQ(none.contrast, 1.0);
    EXPECT_EQ(none.background, QColor(200, 200, 230));
}

// The walks find what cannot be read or is cut, by window and control: a drop-down list whose
// light text stands on the style's light face (its background set behind it, not on its face)
// under an outline that lets the mouse through, while a text hidden under a later control is
// not measured; and a check box and a label lower than their box or font.
TEST(TextContrast, TheWalksNameWhatCannotBeReadOrIsCut)
{
    QWidget window;
    window.setObjectName(QStringLiteral("Form"));
    window.resize(300, 120);
    auto* drive = new QComboBox(&window);
    drive->setObjectName(QStringLiteral("Drive1"));
    drive->addItem(QStringLiteral("/"));
    drive->setGeometry(10, 10, 160, 22);
    QPalette p = drive->palette();
    p.setColor(QPalette::Base, QColor(30, 30, 50));
    p.setColor(QPalette::Text, QColor(230, 230, 250));
    p.setColor(QPalette::ButtonText, QColor(230, 230, 250));
    drive->setPalette(p);
    auto* hidden = new QLabel(QStringLiteral("Onder"), &window);
    hidden->setObjectName(QStringLiteral("Onder"));
    hidden->setGeometry(10, 40, 60, 16);
    QPalette q = hidden->palette();
    q.setColor(QPalette::WindowText, q.color(QPalette::Window));
    hidden->setPalette(q);
    auto* above = new QLabel(&window);
    above->setAutoFillBackground(true);
    above->setGeometry(5, 38, 80, 20);
    // An outline over the whole window hides nothing but its edge.
    auto* outline = new QFrame(&window);
    outline->setAttribute(Qt::WA_TransparentForMouseEvents);
    outline->setGeometry(window.rect());
    auto* box = new QCheckBox(QStringLiteral("Prompt me before do it!"), &window);
    box->setObjectName(QStringLiteral("Check1"));
    box->setGeometry(10, 70, 200, 12);
    auto* label = new QLabel(QStringLiteral("dialog"), &window);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(10, 90, 100, 9);
    window.show();

    const std::vector<ContrastFault> unreadable = contrastFaults(&window);
    ASSERT_EQ(unreadable.size(), 1u);
    EXPECT_EQ(unreadable[0].control, QStringLiteral("Form/Drive1"));
    EXPECT_EQ(unreadable[0].shown, QStringLiteral("/"));
    EXPECT_LT(unreadable[0].drawn.contrast, 1.5);

    const QStringList cut = captionFaults(&window);
    ASSERT_EQ(cut.size(), 2);
    EXPECT_TRUE(cut[0].startsWith(QStringLiteral("Form/Check1 \"Prompt me before do it!\""))) << cut[0].toStdString();
    EXPECT_TRUE(cut[1].startsWith(QStringLiteral("Form/Label1 \"dialog\""))) << cut[1].toStdString();
}

} // namespace
} // namespace lumivex::test
