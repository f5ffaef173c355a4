#pragma once
// The clone window's stamping: a copied rectangle of the picture (the clipboard picture Pic1)
// painted again one step further in one of eight directions, blanked, or mirrored in place.
// Every paint stretches the whole copy into a rectangle of the band's current size at the
// stamp position; nothing is clamped, so what falls outside the picture is left out.
#include <QImage>
#include <QSize>

namespace lumivex {

class CloneStamp {
public:
    CloneStamp();

    // The copy: before any selection a white patch of the band's designed 55 x 55 pixels.
    QImage Pic1;
    double StampLeft = 0;   // where the copy was last painted or taken
    int StampTop = 0;
    double OriginLeft = 0;  // the picture point of the last press, set at every release
    int OriginTop = 0;

    // Pic1 becomes the rectangle of picture at (left, top) with the band's size, pixel for
    // pixel (white where the rectangle lies outside the picture); the stamp position moves there.
    void take(const QImage& picture, double left, int top, QSize band);

    // Knop_Click for the indices 0 to 10 with step s: the eight directions (0 up-left, 1 up,
    // 2 up-right, 3 left, 5 right, 6 down-left, 7 down, 8 down-right) paint Pic1 at the stamp
    // position moved by s and keep the new position; 4 blanks the band-sized rectangle at the
    // position in white; 9 and 10 mirror Pic1 left-right or upside down and paint it in place.
    // Index 11 (Reset) is the window's: resetPosition() after it takes the picture again.
    void click(int index, int s, QImage& picture, QSize band);

    // Reset's move: the stamp position goes back to the last press point; the copy stays.
    void resetPosition();

    // Painting P at (x, y): the whole of P stretched into the band-sized rectangle there.
    static void paint(QImage& picture, const QImage& p, double x, int y, QSize band);
};

} // namespace lumivex
