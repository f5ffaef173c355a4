#pragma once
// One tick of a slideshow's timer: the next picture that can be read is loaded, scaled into the
// slide, numbered in the counter and brought onto the screen by a transition effect drawn at
// random.  Shared by the slideshow window of Lumivex and the Slideshow player, each with its
// own controls and list of pictures.
#include "slideshow/transitions.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QStringList>

class QLabel;
class QScreen;
class QWidget;

namespace lumivex {

class PictureBox;

// The background of the show, its slide boxes and the waiting picture: RGB(20, 20, 40).
QColor slideshowBackground();

// The waiting picture, 90 x 35 pixels: "Wait..." in white bold letters on the background.
QImage waitingPicture();

// Lays a show's window over the whole of the screen (a 1024 x 768 area without one), full
// screen, on the show's background.  Returns the screen's size in twips.
QSize coverScreen(QWidget* window, const QScreen* screen);

// The slide counter's look: Arial 9.75 points, regular, its text in RGB(90, 90, 110).
void styleCounterLabel(QLabel* label);

// The slide's place on a screen, in twips (15 to a pixel).
struct SlideGeometry {
    int top = 1200;
    int height = 0;     // the screen height - 2400
    double left = 0;
    double width = 0;
    // The slide box in pixels, each value rounded half to even.
    QRect pixels() const;
};

// The slide for a picture of the given size: its height is the screen height - 2400 twips, its
// width the picture's aspect ratio (in single precision) times that height, or the screen width
// - 1200 when that would be wider than the screen; it is centred horizontally.
SlideGeometry slideGeometry(QSize screenTwips, QSize picture);

// The effect of a tick: the generator re-seeded from the clock's milliseconds since midnight,
// then the whole part of 44 x the next value + 1 (1 to 44).
int drawTransitionEffect();

// The counter text: "3 / 27" for the third of 27 pictures.
QString slideCounterText(int index, int count);

// A show's controls, as the tick uses them.
struct SlideControls {
    PictureBox* Picture1 = nullptr;   // the slide on the screen
    QLabel* Label1 = nullptr;         // the counter
    QImage ShowPic;                   // the composed slide, the size of Picture1
    QImage BackPic;                   // the picture last loaded, reduced to about the screen
    QSize backPicSize;                // that picture's own size (its aspect ratio counts)
    QSize screenTwips;                // the screen in twips
    TransitionHooks hooks;            // pump, the show's running state, step hook
};

enum class TickResult {
    Shown,        // a slide came in; the index moved on
    Unreadable,   // no listed picture could be read: nothing changed
    Stopped,      // the show ended in the middle of the effect: nothing more was done
    Busy,         // another tick or command was still running: dropped
};

// One tick over the pictures `paths` starting at index `itemCounter`: a picture that cannot be
// read is passed over for the next, at most once round the list.  A picture is read reduced to
// about the largest slide the screen takes (the screen's width by the slide height).  The counter shows the number
// of the picture shown and the count of `paths`; afterwards `itemCounter` is the index after the
// picture shown, 0 when that equals `wrapCount` (the visible list's count; -1: the count of
// paths).  Ticks never nest: a tick that falls due while another runs (or while another
// command of the program pumps messages) is dropped.  The controls must outlive the tick: a
// window does not destroy itself while its tick runs.
TickResult slideTick(SlideControls& c, const QStringList& paths, int& itemCounter, int wrapCount = -1);

} // namespace lumivex
