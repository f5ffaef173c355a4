#pragma once
// The Slideshow player's only window: the pictures of Slideshow.lst full screen, one a pause,
// each brought in by a transition effect drawn at random, in an endless loop until Escape.
// Two small pictures at the bottom left shorten and lengthen the pause (1 to 20 seconds).
#include "slideshow/slidetick.h"

#include <QImage>
#include <QWidget>

#include <array>

class QLabel;
class QListWidget;
class QTimer;

namespace lumivex {
class PictureBox;
namespace controls {
class ImageButton;
}
} // namespace lumivex

namespace lumivex::player {

// The built-in pictures of the pause buttons, 20 x 20 pixels: index 0 a minus (shorter),
// index 1 a plus (longer).
QImage pauseButtonPicture(int index);

class Main : public QWidget {
    Q_OBJECT
public:
    // Runs the load steps: full screen, the waiting picture, the list read from the program's
    // folder, the timer started.  When the list cannot be used it says why and the window is
    // not loaded: the program ends.
    explicit Main(QWidget* parent = nullptr);

    // False when the list could not be used (the message has been shown).
    bool loaded() const { return loaded_; }
    // False once the show has ended: the window closed.
    bool running() const { return running_; }

    // One slide: the next readable picture of List1, with its counter and effect.
    void Timer1_Timer();
    // Index 0 shortens the pause by a second (not below 1), index 1 lengthens it (not above 20).
    void PauzeKnop_Click(int index);
    // Escape (key code 27) stops the timer and closes the window; other keys do nothing.
    void Picture1_KeyDown(int keyCode, int shift);
    // Brings the composed slide onto Picture1 with the effect.
    void OvergangsEffect(int effect);

    // The tick's controls and composed pictures; tests set the pump and step hooks there.
    SlideControls& controls() { return controls_; }

    int PauseSeconds = 5;   // seconds a slide
    int SlideIndex = 0;     // index in List1 of the next slide

    QListWidget* List1 = nullptr;   // the slides' paths, hidden
    QTimer* Timer1 = nullptr;
    PictureBox* BackPic = nullptr;     // hidden: the picture last loaded
    PictureBox* ShowPic = nullptr;     // hidden: the composed slide, at Picture1's place
    PictureBox* Picture1 = nullptr;    // the slide on the screen; takes the keys
    PictureBox* WaitImage = nullptr;   // hidden: the waiting picture
    std::array<controls::ImageButton*, 2> PauzeKnop{};
    QLabel* Label1 = nullptr;   // the counter
    QLabel* Label2 = nullptr;   // "Pauze " and the seconds

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();

    SlideControls controls_;
    QStringList slides_;   // List1's entries, read once at start
    bool loaded_ = false;
    bool running_ = true;
};

} // namespace lumivex::player
