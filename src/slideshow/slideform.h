#pragma once
// The full-screen slideshow of the browsed folder's pictures: one slide a pause, each brought
// in by a transition effect drawn at random, until Escape.
#include "controls/dialogbase.h"
#include "slideshow/slidetick.h"

class QLabel;
class QTimer;

namespace lumivex {

class MainServices;
class PictureBox;

class SlideForm : public DialogBase {
    Q_OBJECT
public:
    // Runs the load steps: full screen, the waiting picture, the timer started.
    explicit SlideForm(MainServices& main);

    // One slide: the next readable picture of Main's list, with its counter and effect.
    void Timer1_Timer();
    // Escape (key code 27) ends the show; other keys do nothing.
    void Picture1_KeyDown(int keyCode, int shift);
    // Brings the composed slide ShowPic onto Picture1 with the effect.
    void OvergangsEffect(int effect);

    // False once the show has ended (the show takes no DialogBase::Run: a close ends it at once).
    bool running() const { return running_; }
    // The controls and the composed pictures; tests set the step hook there.
    SlideControls& controls() { return controls_; }

    PictureBox* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    QTimer* Timer1 = nullptr;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();

    MainServices& main_;
    SlideControls controls_;
    bool running_ = true;
};

} // namespace lumivex
