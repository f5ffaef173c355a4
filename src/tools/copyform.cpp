#include "tools/copyform.h"

#include "controls/form.h"
#include "controls/scrolledview.h"
#include "controls/surface.h"
#include "controls/vistabutton.h"
#include "core/mainservices.h"
#include "core/progressdisplay.h"
#include "core/workingpicture.h"
#include "filters/dibfilter.h"
#include "platform/picturebox.h"
#include "platform/vb.h"
#include "tools/shapes.h"
#include "tools/toolpicture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace lumivex {
namespace {
const QColor kFrame(160, 160, 160);
}

QRect brushSquare(int x, int y, int size, int h, int v)
{
    if (size < 1)
        return {};
    return QRect(x - size + h, y - size + v, size, size);
}

CopyForm::CopyForm(MainServices& main) : PassWindow(main, QStringLiteral("CopyForm")) { Form_Load(); }

CopyForm::~CopyForm() = default;

void CopyForm::Form_Load()
{
    // 1. Size, background and layout.
    setWindowTitle(QStringLiteral(" Inkleuren"));
    sizeTwips(12000, 7500);
    const QColor back = applyBackground();
    QWidget* place = nullptr;
    buildLayout(
        this, {
                  {"Label2", ControlKind::Block, nullptr, 120, 120, 8265, 6165, kFrame, "Rand afbeelding", Label2},
                  {"Pic", ControlKind::Frame, nullptr, 180, 180, 7905, 5805, QColor(), nullptr, place},
                  {"Label3", ControlKind::Block, nullptr, 8385, 120, 315, 6165, kFrame,
                   "Rand verticale schuifbalk", Label3},
                  {"VScroll", ControlKind::VScroll, nullptr, 8415, 180, 255, 5805, QColor(),
                   "Verticaal schuiven", VScroll},
                  {"Label4", ControlKind::Block, nullptr, 120, 6285, 8265, 315, kFrame,
                   "Rand horizontale schuifbalk", Label4},
                  {"HScroll", ControlKind::HScroll, nullptr, 180, 6315, 7905, 255, QColor(),
                   "Horizontaal schuiven", HScroll},
                  {"Check1", ControlKind::CheckBox, nullptr, 8940, 240, 2700, 285, back, "Grijswaarden", Check1},
                  {"Combo1", ControlKind::EditCombo, nullptr, 8940, 720, 900, 315, QColor(220, 220, 230),
                   nullptr, Combo1},
                  {"Label6", ControlKind::Label, nullptr, 9960, 750, 1900, 285, QColor(), nullptr, Label6},
                  {"Label5", ControlKind::Label, nullptr, 8940, 1260, 2700, 285, QColor(), "0 x 0", Label5},
                  {"Label7", ControlKind::Label, nullptr, 8940, 1740, 2700, 1800, QColor(), nullptr, Label7},
                  {"ExportKnop", ControlKind::HoverButton, nullptr, 8940, 6240, 1200, 360, QColor(),
                   "Export", ExportKnop},
                  {"CancelKnop", ControlKind::HoverButton, nullptr, 10440, 6240, 1200, 360, QColor(),
                   "Cancel", CancelKnop},
              });
    // The view takes the frame's place.
    Pic = make<ToolPicture>(this, "Pic");
    Pic->setGeometry(place->geometry());
    Pic->setAccessibleName(QStringLiteral("Afbeelding"));
    delete place;
    Label7->setWordWrap(true);
    Label7->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setComboName(Combo1, QStringLiteral("Grootte van de layer"));
    BackPic = make<PictureBox>(this, "BackPic");
    BackPic->setAutoSize(true);
    BackPic->hide();
    Layer = new ShapeOutline(Pic, QStringLiteral("Layer"));
    Layer->hide();
    view_ = new ScrolledView(BackPic, Pic, HScroll, VScroll, ScrolledView::Show::Block, this);

    // 2. The brush sizes, "20" selected.
    for (int s = 2; s <= 50; ++s)
        Combo1->addItem(QString::number(s));
    Combo1->setCurrentIndex(Combo1->findText(QStringLiteral("20")));
    Combo1_Click();
    // 3. The captions.
    Label6->setText(QStringLiteral("Grootte van de layer"));
    Label7->setText(QStringLiteral("Zorg voor een kleuren afbeelding.\r\nSelecteer de optie Grijswaarden. "
                                   "Beweeg de muis met ingedrukte linker muisknop over de afbeelding voor de "
                                   "orginele kleurweergave."));
    // 4. Brush size 10.
    BrushSize = 10;
    Combo1->setEditText(QStringLiteral("10"));
    Combo1_Change();
    // 5. The copies.  6. The view.
    takeCopies();
    ScrollPicture();

    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Combo1, &QComboBox::editTextChanged, this, [this] { Combo1_Change(); });
    connect(Pic, &ToolPicture::MouseDown, this, &CopyForm::Pic_MouseDown);
    connect(Pic, &ToolPicture::MouseMove, this, &CopyForm::Pic_MouseMove);
    connect(Pic, &ToolPicture::MouseUp, this, &CopyForm::Pic_MouseUp);
    controls::onClick(ExportKnop, this, [this] { ExportKnop_Click(); });
    controls::onClick(CancelKnop, this, [this] { CancelKnop_Click(); });
}

void CopyForm::takeCopies()
{
    const QImage& working = picture().image();
    BackPic->setImage(working);
    BackPic->image().bits();   // its own pixels now, so the first dab copies no whole picture
    Orgineel = working;
}

void CopyForm::ScrollPicture() { view_->scrollPicture(); }

void CopyForm::Combo1_Change() { BrushSize = roundHalfEven(val(Combo1->currentText())); }

void CopyForm::Combo1_Click() { Combo1_Change(); }

void CopyForm::Check1_Click()
{
    if (running()) {
        // The grey pass is running: the click is refused and the box keeps its state.
        const QSignalBlocker block(Check1);
        Check1->setChecked(!Check1->isChecked());
        return;
    }
    mainWindow().progress().clear();
    if (Check1->isChecked()) {
        Pass pass(*this);
        if (!pass)
            return;
        const int rows = picture().image().height();
        ApplyDibFilter(BackPic->image(), DibFilterCode::GreyscaleFilter, 0, progressSink(), rows);
        if (stopRequested())
            return;   // the window closes
        BackPic->update();
        ScrollPicture();
    } else {
        takeCopies();
        ScrollPicture();
    }
}

void CopyForm::placeLayer(int x, int y)
{
    const QRect r = brushSquare(x, y, BrushSize, 0, 0);
    Layer->place(r.x(), r.y(), r.width(), r.height());
}

void CopyForm::paintSquare(int x, int y)
{
    const QPoint s = view_->scrollPosition();
    const QRect r = brushSquare(x, y, BrushSize, s.x(), s.y());
    if (r.isEmpty())
        return;
    controls::copyPicture(BackPic->image(), r.x(), r.y(), Orgineel, r.x(), r.y(), r.width(), r.height());
    view_->paintViewport();
}

void CopyForm::Pic_MouseDown(int button, int, int x, int y)
{
    if (running())
        return;   // the picture is being greyed
    if (BrushSize < 1)
        return;   // no brush: no outline, nothing painted
    placeLayer(x, y);
    Layer->show();
    if (button == 1)
        paintSquare(x, y);
}

void CopyForm::Pic_MouseMove(int button, int, int x, int y)
{
    const QPoint s = view_->scrollPosition();
    Label5->setText(QStringLiteral("%1 x %2").arg(x + s.x()).arg(y + s.y()));
    if (button != 1 || running() || BrushSize < 1)
        return;
    placeLayer(x, y);
    paintSquare(x, y);
}

void CopyForm::Pic_MouseUp(int, int, int, int)
{
    view_->paintViewport();
    Layer->hide();
}

void CopyForm::ExportKnop_Click()
{
    if (running())
        return;   // refused while the grey pass runs
    if (BackPic->image().isNull())
        return reject();   // there was no picture: nothing to write back
    exportPicture(BackPic->image());
}

void CopyForm::CancelKnop_Click() { reject(); }

} // namespace lumivex
