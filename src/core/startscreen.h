#pragma once
// The start-screen strip: a tall picture panned to and fro through a narrow view.
#include <QDateTime>
#include <QImage>
#include <QString>

namespace lumivex {

inline constexpr int kStripViewWidthTwips = 2565;
inline constexpr int kStripViewHeightTwips = 7875;

// One step of the pan: 15 twips in the current direction, turning at each end.
// offset and forward are StartPanOffset and StartPanForward; stripWidth in twips.
void advanceStripPan(int& offset, bool& forward, int stripWidthTwips);

// Paints the part of the strip that starts at offsetTwips into target at (0, 0): 1:1 across,
// stretched to the view's height down (nearest neighbour).  Beyond the strip stays as it was.
void paintStrip(QImage& target, const QImage& strip, int offsetTwips);

// The clock text: the short date, " / ", the time as h:mm:ss (24-hour).
QString clockText(const QDateTime& now);

} // namespace lumivex
