#include "core/inputform.h"
#include "platform/picturebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

using namespace lumivex;

namespace {

// Runs `act` on the dialog once it shows, then shows it modally; returns its answer.
std::optional<ColourAnswer> showAnd(const std::function<void(InputForm*)>& act)
{
    QTimer::singleShot(0, [act] {
        InputForm* f = InputForm::load();
        ASSERT_TRUE(f->isVisible());
        act(f);
    });
    return InputForm::showModal();
}

struct InputFormTest : ::testing::Test {
    void SetUp() override { InputForm::unload(); }
    void TearDown() override { InputForm::unload(); }
};

} // namespace

TEST_F(InputFormTest, AFreshDialogAnswers160And50)
{
    InputForm* f = InputForm::load();
    EXPECT_EQ(f->windowTitle(), " Input");
    EXPECT_EQ(f->size(), QSize(320, 146));
    EXPECT_EQ(f->Combo1->count(), 256);
    EXPECT_EQ(f->Combo2->currentText(), "160");
    EXPECT_EQ(f->Combo3->itemText(255), "255");
    EXPECT_FALSE(f->HScroll1->isVisibleTo(f));
    EXPECT_FALSE(f->Label3->isVisibleTo(f));
    EXPECT_EQ(f->Label3->text(), "50%");
    EXPECT_EQ(f->Image1->image().size(), QSize(48, 48));
    EXPECT_EQ(f->OkKnop->text(), "Ok");
    EXPECT_EQ(f->CancelKnop->text(), "Cancel");

    EXPECT_EQ(showAnd([](InputForm* d) { d->OkKnop->click(); }), (ColourAnswer{160, 160, 160, 50}));
    EXPECT_FALSE(InputForm::isLoaded());   // unloaded: the next use starts afresh
}

TEST_F(InputFormTest, TypedChannelsAreReadRoundedAndHeldTo0To255)
{
    struct Case { const char* text; int want; };
    const Case cases[] = {{"12.5", 12}, {"13.5", 14}, {"abc", 0}, {" 77", 77}, {"1 2 8", 128},
                          {"300", 255}, {"-5", 0}, {"254.5", 254}, {"255.5", 255}, {"99999999999", 255}, {"", 0}};
    for (const Case& k : cases)
        EXPECT_EQ(InputForm::channelValue(k.text), k.want) << k.text;

    const auto answer = showAnd([](InputForm* d) {
        d->Combo1->setEditText("300");
        d->Combo2->setEditText("-20");
        d->Combo3->setEditText("13.5");
        d->OkKnop->click();
    });
    EXPECT_EQ(answer, (ColourAnswer{255, 0, 14, 50}));
}

TEST_F(InputFormTest, TheSliderShowsWhatIsLeftAndAnswersItsValue)
{
    InputForm* f = InputForm::load();
    f->setSliderVisible(true);
    f->setChannelTexts("255");
    const auto answer = showAnd([](InputForm* d) {
        EXPECT_TRUE(d->HScroll1->isVisible());
        EXPECT_TRUE(d->Label1->isVisible());
        d->HScroll1->setValue(30);
        EXPECT_EQ(d->Label3->text(), "70%");
        d->HScroll1->setValue(0);
        EXPECT_EQ(d->Label3->text(), "100%");
        d->HScroll1->setValue(30);
        d->OkKnop->click();
    });
    EXPECT_EQ(answer, (ColourAnswer{255, 255, 255, 30}));
}

TEST_F(InputFormTest, CancelCloseAndEscapeAnswerNothing)
{
    const std::vector<std::function<void(InputForm*)>> ways = {
        [](InputForm* d) { d->CancelKnop->click(); },
        [](InputForm* d) { d->close(); },   // the window's close button
        [](InputForm* d) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(d, &esc);
        },
    };
    for (size_t i = 0; i < ways.size(); ++i) {
        SCOPED_TRACE(i);
        const auto answer = showAnd([&](InputForm* d) {
            d->Combo1->setEditText("1");
            ways[i](d);
        });
        EXPECT_FALSE(answer.has_value());
        EXPECT_FALSE(InputForm::isLoaded());
    }
}

TEST_F(InputFormTest, ALoadedDialogKeepsItsStateUntilShownAndThenStartsAfresh)
{
    InputForm* f = InputForm::load();
    f->setSliderVisible(false);
    f->Combo1->setEditText("5");
    EXPECT_EQ(InputForm::load(), f);   // still the same, hidden
    EXPECT_FALSE(f->isVisible());
    const auto answer = showAnd([](InputForm* d) { d->OkKnop->click(); });
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->red, 5);
    InputForm* again = InputForm::load();
    EXPECT_EQ(again->Combo1->currentText(), "160");
}
