#include "templates/idcard.h"
#include "templates/legitimatie.h"

#include "core/algemeen.h"
#include "core/infolines.h"
#include "core/mainmenus.h"
#include "core/windowids.h"
#include "platform/random.h"
#include "templatefixture.h"
#include "templates/templates.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

using namespace lumivex;
using namespace lumivex::templates;
using namespace lumivex::test;

TEST(IdCardTexts, DatesHeightsSexAndTrimming)
{
    EXPECT_EQ(monthTable(0, 1), "");
    EXPECT_EQ(monthTable(3, 2), "MAR");
    EXPECT_EQ(monthTable(13, 1), "");
    struct Birth {
        const char* day;
        const char* month;
        int index;
        const char* text;
    } const births[] = {
        {"1", "Januari", 0, "1 JAN/JAN"}, {"15", "Maart", 2, "15 MAA/MAR"}, {"3", "Mei", 4, "3 MEI/MAY"},
        {"9", "Oktober", 9, "9 OKT/OCT"}, {"12", "Mrt", -1, "12 MRT/"},
    };
    for (const Birth& b : births)
        EXPECT_EQ(idCardBirthDate(b.day, b.month, b.index), b.text);
    for (auto [typed, shown] : {std::pair{"180", "1,80 m"}, {"205", "2,05 m"}, {"100", "1,00 m"}, {"99", "99 cm"},
                                {"", " cm"}, {"abc", "a,bc m"}})
        EXPECT_EQ(idCardHeight(typed), shown) << typed;

    IdCardFields f;
    f.nationality = "  Nederlandse ";
    f.surname = " Jansen";
    f.givenNames = "Pieter ";
    f.day = " 1";
    f.month = "Januari";
    f.year = " 1900";
    f.place = " Amsterdam ";
    f.height = "180";
    f.authority = " Burg. ";
    struct Day {
        QDate today;
        const char* issue;
        const char* expiry;
    } const days[] = {
        {QDate(2026, 12, 13), "13 DEC/DEC 2026", "13 DEC/DEC 2031"},
        {QDate(2026, 3, 5), "5 MAA/MAR 2026", "5 MAA/MAR 2031"},
        {QDate(2028, 2, 29), "29 FEB/FEB 2028", "28 FEB/FEB 2033"},
    };
    for (const Day& d : days) {
        const IdCardTextList t = IdCardTexts(f, d.today);
        EXPECT_EQ(t[12], d.issue);
        EXPECT_EQ(t[13], d.expiry);
    }
    IdCardTextList t = IdCardTexts(f, QDate(2026, 12, 13));
    EXPECT_EQ(t[1], "Nederlandse");
    EXPECT_EQ(t[3], "Jansen");
    EXPECT_EQ(t[4], "Pieter");
    EXPECT_EQ(t[5], " 1 JAN/JAN");     // the date texts are not trimmed
    EXPECT_EQ(t[6], " 1900");
    EXPECT_EQ(t[7], "Amsterdam");
    EXPECT_EQ(t[8], "1,80 m");
    EXPECT_EQ(t[9], "M");
    EXPECT_EQ(t[11], "Burg.");
    EXPECT_EQ(t[15], "NLD");
    EXPECT_TRUE(QRegularExpression("^[A-Z0-9]{9}$").match(t[2]).hasMatch()) << t[2].toStdString();
    EXPECT_TRUE(QRegularExpression("^[0-9]{9}$").match(t[10]).hasMatch()) << t[10].toStdString();
    f.man = false;
    const IdCardTextList again = IdCardTexts(f, QDate(2026, 12, 13));
    EXPECT_EQ(again[9], "V/F");
    EXPECT_NE(again[2] + again[10], t[2] + t[10]);   // new codes at every drawing
}

namespace {

struct IdCardWindow : TemplateWindowTest {};

} // namespace

TEST_F(IdCardWindow, DefaultsAndTheMonthsSelectedIndex)
{
    for (int round = 0; round < 2; ++round) {
        Legitimatie w(*m);
        EXPECT_EQ(w.Combo1->count(), 31);
        EXPECT_EQ(w.Combo2->count(), 12);
        EXPECT_EQ(w.Combo3->count(), 121);
        EXPECT_EQ(w.Combo4->count(), 181);
        EXPECT_EQ(w.Combo4->currentText(), "180");
        EXPECT_EQ(w.Combo3->currentText(), "1900");
        EXPECT_EQ(w.Combo1->currentText(), "1");
        EXPECT_EQ(w.Combo2->currentText(), "Januari");
        EXPECT_TRUE(w.Option1[0]->isChecked());
        EXPECT_EQ(w.Text2->text(), "Jansen");
        EXPECT_EQ(w.Text3->text(), "Pieter Johannes");
        EXPECT_EQ(w.monthIndex(), 0);
        w.Text1->setText("getypt");   // the next opening starts from the defaults again
    }
    Legitimatie w(*m);
    emit w.Combo2->activated(4);
    EXPECT_EQ(w.monthIndex(), 4);
    w.Combo2->lineEdit()->setText("Mrt");
    emit w.Combo2->lineEdit()->textEdited("Mrt");
    EXPECT_EQ(w.monthIndex(), -1);
    EXPECT_EQ(w.Combo2->count(), 12);   // typed text is never inserted
    emit w.Combo2->activated(2);
    EXPECT_EQ(w.monthIndex(), 2);
}

TEST_F(IdCardWindow, ExportMakesTheCardWithAnUndoCopyAndThePhotoInItsBox)
{
    ui(m).Label5->setText("oud5");
    Legitimatie w(*m);
    ASSERT_TRUE(w.templateLoaded());
    const QImage before = ui(m).SlideBackPic->image();
    w.TryKnop_Click();
    const QImage firstPreview = w.Pic->image();
    w.TryKnop_Click();
    EXPECT_NE(w.Pic->image(), firstPreview);   // new codes at every press
    w.ExportKnop_Click();
    EXPECT_EQ(ui(m).UndoPic->image(), before);
    const QImage card = ui(m).SlideBackPic->image();
    ASSERT_EQ(card.size(), QSize(kIdCardWidth, kIdCardHeight));
    // The photo box 487, 96, 173 x 222 is filled with the (green) working picture, but for "NLD".
    EXPECT_EQ(card.pixel(487, 96), qRgb(10, 200, 30));
    EXPECT_EQ(card.pixel(487 + 172, 96), qRgb(10, 200, 30));
    EXPECT_EQ(card.pixel(487, 96 + 221), qRgb(10, 200, 30));
    EXPECT_NE(card.pixel(486, 96), qRgb(10, 200, 30));
    EXPECT_NE(card.pixel(487, 95), qRgb(10, 200, 30));
    EXPECT_NE(card.pixel(487 + 173, 200), qRgb(10, 200, 30));
    EXPECT_EQ(ui(m).Label3->text(), pictureSizeLine(kIdCardWidth, kIdCardHeight));   // the size line follows
    EXPECT_EQ(ui(m).Label5->text(), "oud5");   // the other info lines stay
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(IdCardWindow, AMissingTemplateIsRefusedButExampleStillDraws)
{
    QFile::remove(folder.file("Plugins/legitimatie.img"));
    Legitimatie w(*m);
    EXPECT_FALSE(w.templateLoaded());
    EXPECT_EQ(w.BackPic.size(), QSize(kIdCardWidth, kIdCardHeight));
    w.TryKnop_Click();
    EXPECT_EQ(w.Pic->image().size(), QSize(kIdPreviewWidth, kIdPreviewHeight));
    const QImage before = ui(m).SlideBackPic->image();
    const QImage undo = ui(m).UndoPic->image();
    w.ExportKnop_Click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0], "Het sjabloon Plugins/legitimatie.img ontbreekt of is onleesbaar.");
    EXPECT_EQ(ui(m).SlideBackPic->image(), before);
    EXPECT_EQ(ui(m).UndoPic->image(), undo);
}

TEST_F(IdCardWindow, RegistrationEnablesTheToolsItem)
{
    registerTemplateWindows(*m);
    EXPECT_TRUE(m->menus().available(WindowId::Legitimatie));
    EXPECT_TRUE(m->menus().available(WindowId::KwartetForm));
}
