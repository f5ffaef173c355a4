#include "slideshow/slideform.h"

#include "controls/form.h"
#include "core/algemeen.h"
#include "core/mainservices.h"
#include "platform/filelist.h"
#include "platform/picturebox.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace lumivex {
namespace {

constexpr int kEscape = 27;

} // namespace

SlideForm::SlideForm(MainServices& main) : DialogBase(main.window(), QStringLiteral("SlideForm")), main_(main)
{
    setWindowTitle(QStringLiteral("Slideshow"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // The window's controls at their design places (twips); the load steps move them.
    buildLayout(this, {
        {"Picture1", ControlKind::Picture, nullptr, 0, 0, 1590, 2310, QColor(), nullptr, Picture1},
        {"Label1", ControlKind::Label, nullptr, 150, 150, -1, -1, QColor(), nullptr, Label1},
    });
    Picture1->setAccessibleName(QStringLiteral("Dia"));
    Picture1->setFocusPolicy(Qt::StrongFocus);
    Picture1->installEventFilter(this);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &SlideForm::Timer1_Timer);

    controls_.Picture1 = Picture1;
    controls_.Label1 = Label1;
    controls_.hooks.running = [this] { return running_; };
    Form_Load();
}

void SlideForm::Form_Load()
{
    const QScreen* own = main_.window()->screen();
    const QScreen* screen = own ? own : QGuiApplication::primaryScreen();
    controls_.screenTwips = coverScreen(this, screen);
    const int screenW = controls_.screenTwips.width(), screenH = controls_.screenTwips.height();
    Picture1->setBackground(slideshowBackground());
    setCursor(Qt::BlankCursor);

    styleCounterLabel(Label1);
    Label1->setText(QString());
    placeTwips(Label1, 150, 150);

    // The waiting picture near the middle of the screen, for one pause.
    controls_.BackPic = waitingPicture();
    controls_.backPicSize = controls_.BackPic.size();
    Picture1->setImage(controls_.BackPic);
    placeTwips(Picture1, screenW / 2 - 600, screenH / 2 - 250, 1590, 2310);

    algemeen().ItemCounter = 0;
    const int interval = algemeen().SlidePauseSeconds * 1000;
    Timer1->setInterval(interval > 0 ? interval : 0);
    if (interval > 0)   // a pause of 0 does not tick
        Timer1->start();
}

void SlideForm::showEvent(QShowEvent* event)
{
    DialogBase::showEvent(event);
    Picture1->setFocus();
}

void SlideForm::Timer1_Timer()
{
    if (!running_)
        return;
    const FileList& files = main_.pictureFiles();
    QStringList paths;
    for (int i = 0; i < files.listCount(); ++i)
        paths << files.fullPath(i);
    slideTick(controls_, paths, algemeen().ItemCounter, main_.pictureListCount());
}

void SlideForm::OvergangsEffect(int effect)
{
    runTransition(*Picture1, controls_.ShowPic, effect, controls_.hooks);
}

void SlideForm::Picture1_KeyDown(int keyCode, int /*shift*/)
{
    if (keyCode == kEscape)
        done(QDialog::Rejected);
}

void SlideForm::done(int result)
{
    // However the window closes, the show ends: no further tick, no further step.
    running_ = false;
    Timer1->stop();
    QDialog::done(result);
}

bool SlideForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Picture1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            int shift = 0;
            if (key->modifiers() & Qt::ShiftModifier)
                shift |= 1;
            if (key->modifiers() & Qt::ControlModifier)
                shift |= 2;
            if (key->modifiers() & Qt::AltModifier)
                shift |= 4;
            Picture1_KeyDown(kEscape, shift);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace lumivex
