#pragma once
// The progress display: a green bar of 2 pixels a percent and the percentage beside it.
#include "platform/progress.h"

#include <QElapsedTimer>
#include <QImage>

class QLabel;

namespace lumivex {

class PictureBox;

// The percentage of one call: (value * 100, made whole half to even) \ max.  With max = 0
// the previous percentage stands.
int progressPercent(double value, int max, int previous);

// Draws the bar rows for a percentage into the bar's picture: for i = 0..7 a box rows i..i+1
// in RGB(0, 130 + 10i, 0), then rows i+7..i+8 in RGB(0, 200 - 10i, 0), columns 0..2*percent.
void drawProgressBar(QImage& bar, int percent);

class ProgressDisplay final : public ProgressSink {
public:
    ProgressDisplay(PictureBox* bar, QLabel* label);

    // Before a run: the bar back to its background colour; the label keeps its text.  The
    // first repaint interval starts here.
    void clear();
    // After a run: the label reads "100%".
    void finish();
    // Shows the last value now if it is still waiting for its repaint.
    void flush();
    // ShowProgress(value, max).  Every value is kept; the screen is repainted at most about
    // 60 times a second, and the events waiting are handled at the same pace.
    void show(double value, int max) override;

    // The same without letting pending events run (for commands that keep the pump still).
    void showWithoutPump(double value, int max);

    int percent() const { return percent_; }

    // One run that reports progress: the bar is cleared when it starts, and its last value is
    // drawn when it ends, however the run is left (the repaint interval would otherwise leave
    // the bar a step short of where the run stopped).
    class Run {
    public:
        explicit Run(ProgressDisplay& display) : display_(display) { display_.clear(); }
        ~Run() { display_.flush(); }
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

    private:
        ProgressDisplay& display_;
    };

private:
    void record(double value, int max);
    void repaint();
    bool clockDue();

    PictureBox* bar_;
    QLabel* label_;
    static constexpr int kNothing = -2147483647 - 1;
    int percent_ = 0;
    int drawnPercent_ = kNothing;   // the percentage the bar's picture shows
    int shownPercent_ = kNothing;   // the percentage on the screen
    bool pending_ = false;
    static constexpr int kCallsPerClock = 16;
    int clockPercent_ = kNothing;   // the percentage when the clock was last read
    int callsSinceClock_ = 0;
    QElapsedTimer sinceRepaint_;
};

} // namespace lumivex
