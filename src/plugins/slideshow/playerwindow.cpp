#include "plugins/slideshow/playerwindow.h"

#include "controls/form.h"
#include "controls/imagebutton.h"
#include "platform/dialogs.h"
#include "platform/mouse.h"
#include "platform/paths.h"
#include "platform/picturebox.h"
#include "plugins/slideshow/playerlist.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace lumivex::player {
namespace {

constexpr int kEscape = 27;
constexpr int kShortestPause = 1;
constexpr int kLongestPause = 20;

// The ink of the counter, the pause label and the pause buttons.
const QColor kLabelText(90, 90, 110);

QString pauseText(int seconds) { return QStringLiteral("Pauze ") + QString::number(seconds); }

} // namespace

QImage pauseButtonPicture(int index)
{
    // A ring with a minus or a plus in the counter's colour, on the show's background.
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(slideshowBackground());
    QPainter p(&img);
    p.setPen(kLabelText);
    p.drawEllipse(1, 1, 17, 17);
    p.fillRect(5, 9, 10, 2, kLabelText);
    if (index == 1)
        p.fillRect(9, 5, 2, 10, kLabelText);
    return img;
}

Main::Main(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Slideshow"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // The controls at their design places (twips); the load steps move them.
    using K = ControlKind;
    buildLayout(this, {
        {"List1", K::List, nullptr, 0, 0, 1215, 450, QColor(), nullptr, List1},
        {"BackPic", K::Picture, nullptr, 0, 0, 1350, 525, QColor(), nullptr, BackPic},
        {"ShowPic", K::Picture, nullptr, 0, 0, 1590, 2310, QColor(), nullptr, ShowPic},
        {"WaitImage", K::Picture, nullptr, 0, 0, 1350, 525, QColor(), nullptr, WaitImage},
        {"Picture1", K::Picture, nullptr, 0, 0, 1590, 2310, QColor(), "Dia", Picture1},
        {"PauzeKnop_0", K::ImageButton, nullptr, 150, 0, 300, 300, QColor(), "Korter", PauzeKnop[0]},
        {"PauzeKnop_1", K::ImageButton, nullptr, 540, 0, 300, 300, QColor(), "Langer", PauzeKnop[1]},
        {"Label1", K::Label, nullptr, 150, 150, -1, -1, QColor(), nullptr, Label1},
        {"Label2", K::Label, nullptr, 960, 0, -1, -1, QColor(), "Pauze 5", Label2},
    });
    for (QWidget* hidden : {static_cast<QWidget*>(List1), static_cast<QWidget*>(BackPic),
                            static_cast<QWidget*>(ShowPic), static_cast<QWidget*>(WaitImage)})
        hidden->hide();

    Picture1->setFocusPolicy(Qt::StrongFocus);
    Picture1->installEventFilter(this);
    for (int i = 0; i < 2; ++i) {
        PauzeKnop[i]->setPicture(pauseButtonPicture(i));
        PauzeKnop[i]->setCursor(Qt::PointingHandCursor);
        connect(PauzeKnop[i], &QAbstractButton::clicked, this, [this, i] { PauzeKnop_Click(i); });
    }
    WaitImage->setImage(waitingPicture());
    controls_.Picture1 = Picture1;
    controls_.Label1 = Label1;
    controls_.hooks.running = [this] { return running_; };

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &Main::Timer1_Timer);
    Form_Load();
}

void Main::Form_Load()
{
    // 1. The whole screen on the show's background; the counter at the top left.
    controls_.screenTwips = coverScreen(this, QGuiApplication::primaryScreen());
    const int screenW = controls_.screenTwips.width(), screenH = controls_.screenTwips.height();
    for (PictureBox* box : {Picture1, ShowPic, BackPic})
        box->setBackground(slideshowBackground());
    styleCounterLabel(Label1);
    styleCounterLabel(Label2);   // the pause in the counter's look
    placeTwips(Label1, 150, 150);
    Label1->setText(QString());

    // 2. The waiting picture near the middle; the pause buttons and their label at the bottom.
    BackPic->setImage(WaitImage->image());
    controls_.BackPic = BackPic->image();
    controls_.backPicSize = controls_.BackPic.size();
    Picture1->setImage(BackPic->image());
    placeTwips(Picture1, screenW / 2 - 600, screenH / 2 - 250, 1590, 2310);
    placeTwips(PauzeKnop[0], 150, screenH - 450, 300, 300);
    placeTwips(PauzeKnop[1], 540, screenH - 450, 300, 300);
    placeTwips(Label2, 960, screenH - 420);
    Label2->adjustSize();
    for (QWidget* w : {static_cast<QWidget*>(PauzeKnop[0]), static_cast<QWidget*>(PauzeKnop[1]),
                       static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2)})
        w->raise();

    // 3. The list, from the program's own folder.
    const PlayerList list = readPlayerList(programFolder());
    if (!list.ok()) {
        dialogs().message(list.message, MsgButtons::Ok);
        running_ = false;
        return;
    }
    slides_ = list.entries;
    List1->addItems(slides_);

    // 4. Five seconds a slide; the first comes after one pause.
    PauseSeconds = 5;
    SlideIndex = 0;
    Timer1->setInterval(PauseSeconds * 1000);
    Timer1->start();
    loaded_ = true;
}

void Main::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Picture1->setFocus();
}

void Main::Timer1_Timer()
{
    if (!running_)
        return;
    if (slideTick(controls_, slides_, SlideIndex) != TickResult::Shown)
        return;
    BackPic->setImage(controls_.BackPic);
    ShowPic->setGeometry(Picture1->geometry());
    ShowPic->setImage(controls_.ShowPic);
}

void Main::OvergangsEffect(int effect) { runTransition(*Picture1, controls_.ShowPic, effect, controls_.hooks); }

void Main::PauzeKnop_Click(int index)
{
    if (index == 0)
        PauseSeconds = std::max(PauseSeconds - 1, kShortestPause);
    else if (index == 1)
        PauseSeconds = std::min(PauseSeconds + 1, kLongestPause);
    // A new interval starts the wait for the next slide afresh (a stopped timer stays stopped).
    Timer1->setInterval(PauseSeconds * 1000);
    Label2->setText(pauseText(PauseSeconds));
    Label2->adjustSize();
    Picture1->setFocus();
}

void Main::Picture1_KeyDown(int keyCode, int /*shift*/)
{
    if (keyCode == kEscape) {
        Timer1->stop();
        close();
    }
}

void Main::closeEvent(QCloseEvent* event)
{
    // However the window closes, the show ends: no further tick, no further step of an effect.
    running_ = false;
    Timer1->stop();
    QWidget::closeEvent(event);
}

void Main::keyPressEvent(QKeyEvent* event)
{
    // Escape works even when the focus has strayed from Picture1.
    if (event->key() == Qt::Key_Escape) {
        Picture1_KeyDown(kEscape, shiftCode(event->modifiers()));
        return;
    }
    QWidget::keyPressEvent(event);
}

bool Main::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Picture1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            Picture1_KeyDown(kEscape, shiftCode(key->modifiers()));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace lumivex::player
