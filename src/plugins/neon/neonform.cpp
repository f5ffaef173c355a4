#include "plugins/neon/neonform.h"

#include "controls/dialogbase.h"
#include "controls/form.h"
#include "controls/vistabutton.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/picturebox.h"
#include "platform/pixels.h"
#include "platform/vb.h"
#include "plugins/neon/neoneffect.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

namespace lumivex::neon {
namespace {

const QColor kWindow(220, 220, 190);

// The scroll bar's settings: five fields of five characters from positions 1, 7, 13, 19, 25.
constexpr const char* kScrollSettings = "00000;00255;00000;00001;00010";

int scrollField(int n)
{
    return static_cast<int>(val(QString::fromLatin1(kScrollSettings).mid(6 * n, 5)));
}

} // namespace

SharedPicture::SharedPicture(QWidget* parent, const PictureBox* source) : QWidget(parent), source_(source)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SharedPicture::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.fillRect(e->rect(), palette().window());
    const QImage& picture = source_->image();
    if (!picture.isNull())
        p.drawImage(e->rect().topLeft(), picture, e->rect());
}

QString instructionText()
{
    return QStringLiteral("Verschuif de horizontale scrolbalk voor het gewenste neon-effect.\r\n\r\n"
                          "Klik dan op de button Export, vervolgens in het hoofdmenu op Bestand / Invoegen van "
                          "Klembord.");
}

QString noPictureText()
{
    return QStringLiteral("Het klembord bevat geen afbeelding.\r\n"
                          "Kies in Lumivex \"Neon Effect\", of kopieer eerst een afbeelding naar het klembord.");
}

void handOverPicture(const QImage& picture, std::function<void()> end)
{
    Clipboard& c = clipboard();
    c.clear();
    c.setImage(picture);
    if (!c.ownsClipboard()) {
        end();
        return;
    }
    QObject::connect(&c, &Clipboard::ownershipLost, &c, std::move(end), Qt::SingleShotConnection);
}

NeonForm::NeonForm(QWidget* parent) : QWidget(parent)
{
    endProgram = [] {
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    };
    // Form_Load
    setObjectName(QStringLiteral("NeonForm"));
    useArial8(this);
    setupWindow(this, QStringLiteral(" Neon Effect"), 11550, 7290, kWindow);

    buildLayout(this, {
        {"Label1", ControlKind::Label, nullptr, 210, 240, 8700, 6000, QColor(), nullptr, Label1},
        {"Label2", ControlKind::Label, nullptr, 210, 6300, 8700, 375, QColor(), nullptr, Label2},
        {"HScroll1", ControlKind::HScroll, nullptr, 240, 6330, 8640, 315, QColor(), nullptr, HScroll1},
        {"ResetKnop", ControlKind::HoverButton, nullptr, 9120, 585, 780, 330, QColor(), "Reset", ResetKnop},
        {"Label5", ControlKind::Label, nullptr, 9990, 645, -1, -1, QColor(), "Neon-effect", Label5},
        {"Combo1", ControlKind::Combo, nullptr, 9120, 1200, 1200, -1, QColor(190, 230, 230), nullptr, Combo1},
        {"Label6", ControlKind::Label, nullptr, 10400, 1275, -1, -1, QColor(), "Neon-effect", Label6},
        {"Check1", ControlKind::CheckBox, nullptr, 9120, 1800, 1500, 300, kWindow, "Grijswaarden", Check1},
        {"Label3", ControlKind::Label, nullptr, 9120, 3300, 2100, 2100, QColor(), nullptr, Label3},
        {"CancelKnop", ControlKind::HoverButton, nullptr, 9120, 6330, 1070, 330, QColor(), "Cancel", CancelKnop},
        {"ExportKnop", ControlKind::HoverButton, nullptr, 10220, 6330, 1100, 330, QColor(), "Export", ExportKnop},
    });
    for (QLabel* frame : {Label1, Label2})
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label1->setAccessibleName(QStringLiteral("Kader van het voorbeeld"));
    Label2->setAccessibleName(QStringLiteral("Kader van de schuifbalk"));

    BackPic = make<PictureBox>(this, "BackPic");
    BackPic->setAutoSize(true);
    BackPic->hide();
    Picture1 = new SharedPicture(this, BackPic);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAccessibleName(QStringLiteral("Voorbeeld"));
    placeTwips(Picture1, 300, 330, 8505, 5805);
    Picture1->lower();
    Label1->lower();

    HScroll1->setAccessibleName(QStringLiteral("Niveau"));
    HScroll1->setRange(scrollField(0), scrollField(1));
    HScroll1->setValue(scrollField(2));
    HScroll1->setSingleStep(scrollField(3));
    HScroll1->setPageStep(scrollField(4));
    InitialLevel = HScroll1->value();

    Combo1->setAccessibleName(QStringLiteral("Neon-effect"));
    Combo1->addItems({QStringLiteral("Normaal"), QStringLiteral("Lichter"), QStringLiteral("Donkerder")});
    Combo1->setCurrentIndex(0);
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label3->setText(instructionText());

    // A transparent picture shows white, as it would in a picture box.
    const QImage picture = clipboard().image();
    if (!picture.isNull())
        BackPic->setImage(toWorkingFormat(picture));
    UseFastPath = true;

    // Form_Initialize
    PixelsReady = CapturePixels(BackPic->image(), buffers, SourcePixels, WorkPixels, UseFastPath, false);
    if (PixelsReady)
        PutPixels(*BackPic, buffers[0], true);

    // The level bar also while its thumb is dragged, the mode and the grey box all redo the
    // picture at once.
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { HScroll1_Change(); });
    connect(Check1, &QCheckBox::stateChanged, this, [this] { HScroll1_Change(); });
    connect(ResetKnop, &controls::VistaButton::Click, this, [this] { ResetKnop_Click(); });
    connect(ExportKnop, &controls::VistaButton::Click, this, [this] { ExportKnop_Click(); });
    connect(CancelKnop, &controls::VistaButton::Click, this, [this] { CancelKnop_Click(); });
}

const QImage& NeonForm::BackPic_image() const { return std::as_const(*BackPic).image(); }

void NeonForm::HScroll1_Change()
{
    if (!BackPic_image().isNull() && PixelsReady) {
        if (ApplyNeonFast(buffers, HScroll1->value(), Combo1->currentIndex(), Check1->checkState() != Qt::Unchecked))
            PutPixels(*BackPic, buffers[1], false);
    }
    Picture1->update();
}

void NeonForm::ResetKnop_Click()
{
    PixelsReady = false;
    PutPixels(*BackPic, buffers[0], false);
    HScroll1->setValue(InitialLevel);
    PixelsReady = true;
    Picture1->update();
}

void NeonForm::ExportKnop_Click()
{
    if (exported_)
        return;
    exported_ = true;
    // The picture stays ours to give until another program has taken it: the window goes,
    // the program waits hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    hide();
    handOverPicture(BackPic_image(), endProgram);
}

void NeonForm::CancelKnop_Click() { close(); }

void NeonForm::closeEvent(QCloseEvent* e)
{
    e->accept();
    if (!exported_)
        endProgram();
}

void NeonForm::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    placeOnScreen(this);
}

bool startNeon(NeonForm& form)
{
    if (!form.hasPicture()) {
        dialogs().message(noPictureText(), MsgButtons::Ok, MsgIcon::Information);
        return false;
    }
    form.show();
    return true;
}

} // namespace lumivex::neon
