#include "tools/puzzelform.h"

#include "controls/form.h"
#include "controls/vistabutton.h"
#include "core/workingpicture.h"
#include "filters/jigsaw.h"
#include "platform/busy.h"
#include "platform/dialogs.h"
#include "platform/picturebox.h"
#include "platform/vb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace lumivex {
namespace {

const QColor kListBack(190, 190, 230);

// The leading number of a typed text, rounded half to even, when it lies from 1 to max.
std::optional<int> typedNumber(const QString& text, int max)
{
    const double v = val(text);
    if (!(v >= 0.5 && v <= max + 0.5))
        return std::nullopt;
    const int n = roundHalfEven(v);
    if (n < 1 || n > max)
        return std::nullopt;
    return n;
}

} // namespace

PuzzelForm::PuzzelForm(MainServices& main) : ToolWindow(main, QStringLiteral("PuzzelForm")) { Form_Load(); }

void PuzzelForm::Form_Load()
{
    // 1. Size, colour and caption.
    sizeTwips(5700, 2700);
    const QColor back = applyBackground();
    setWindowTitle(QStringLiteral(" Legpuzzel"));

    buildLayout(this, {
        {"Combo1", ControlKind::EditCombo, nullptr, 240, 240, 1200, 315, kListBack, nullptr, Combo1},
        {"Label2", ControlKind::Label, nullptr, 1560, 285, 2400, 255, QColor(), "Grootte puzzelstukjes", Label2},
        {"Combo2", ControlKind::EditCombo, nullptr, 240, 720, 1200, 315, kListBack, nullptr, Combo2},
        {"Label3", ControlKind::Label, nullptr, 1560, 765, 2400, 255, QColor(), "Dikte lijnen (Pixel)", Label3},
        {"KleurOption_0", ControlKind::Option, nullptr, 240, 1290, 2400, 255, back, "Zwarte lijnen", KleurOption[0]},
        {"KleurOption_1", ControlKind::Option, nullptr, 240, 1560, 2400, 255, back, "Grijze lijnen", KleurOption[1]},
        {"KleurOption_2", ControlKind::Option, nullptr, 240, 1830, 2400, 255, back, "Witte lijnen", KleurOption[2]},
        {"Check1", ControlKind::CheckBox, nullptr, 3000, 1290, 1500, 255, back, "Border", Check1},
        {"CancelKnop", ControlKind::HoverButton, nullptr, 2940, 1920, 1140, 360, QColor(), "Cancel", CancelKnop},
        {"OkKnop", ControlKind::HoverButton, nullptr, 4260, 1920, 1140, 360, QColor(), "Ok", OkKnop},
    });

    // 2. The piece sizes 20 to 200 in steps of 5; "50" shown.
    for (int size = 20; size <= 200; size += 5)
        Combo1->addItem(QString::number(size));
    Combo1->setEditText(QStringLiteral("50"));
    setComboName(Combo1, QStringLiteral("Grootte puzzelstukjes"));
    // 3. The line widths, the first selected.
    Combo2->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    Combo2->setCurrentIndex(0);
    setComboName(Combo2, QStringLiteral("Dikte lijnen (Pixel)"));
    // 4. Black lines, with the border.
    KleurOption[0]->setChecked(true);
    Check1->setChecked(true);
    // 5. The colour and the border start again at every opening; the size and the width are
    // set only by "Ok".
    PuzzleSettings& s = puzzleSettings();
    s.PuzzleBorder = true;
    s.PuzzleLineColour = {0, 0, 0};

    for (int i = 0; i < 3; ++i)
        connect(KleurOption[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { KleurOption_Click(i); });
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    controls::onClick(OkKnop, this, [this] { OkKnop_Click(); });
    controls::onClick(CancelKnop, this, [this] { CancelKnop_Click(); });
}

void PuzzelForm::KleurOption_Click(int index)
{
    static constexpr int kGrey[3] = {0, 160, 255};
    if (index < 0 || index > 2)
        return;
    const int v = kGrey[index];
    puzzleSettings().PuzzleLineColour = {v, v, v};
}

void PuzzelForm::Check1_Click() { puzzleSettings().PuzzleBorder = Check1->checkState() != Qt::Unchecked; }

void PuzzelForm::OkKnop_Click()
{
    const auto size = typedNumber(Combo1->currentText(), kMaxPieceSize);
    if (!size) {
        showMessage(QStringLiteral("Grootte puzzelstukjes: geef een getal van 1 tot 32767."), MsgIcon::Warning, this);
        return;
    }
    const auto width = typedNumber(Combo2->currentText(), kMaxLineWidth);
    if (!width) {
        showMessage(QStringLiteral("Dikte lijnen: geef een getal van 1 tot 255."), MsgIcon::Warning, this);
        return;
    }
    Run run(*this);
    if (!run)
        return;
    storeUndo();
    PuzzleSettings& s = puzzleSettings();
    s.PuzzlePieceSize = *size;
    s.PuzzleLineWidth = *width;
    {
        WaitCursor wait;
        drawJigsawPuzzle(picture().image(), s);
    }
    finishExport();
}

void PuzzelForm::CancelKnop_Click() { reject(); }

} // namespace lumivex
