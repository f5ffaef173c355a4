#pragma once
// Text printed into a picture: the picture's text state (font name, size in points, bold,
// italic, colour, current position) and the print call that draws with it.
//
// A print draws only the glyphs, with the top-left corner of the first character cell at the
// current position, and then moves the position to the start of the next line, as printing on
// a picture box does.  Sizes are points at 96 per inch (28 pt is 37 1/3 pixels): the target
// picture's dots per metre are set to 3780, since a QImage otherwise follows the screen.
// Positions are pixels; the *Twips forms take twips and convert them to pixels, 15 to the
// pixel, rounded half to even.  Every print can be recorded for tests.
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QString>
#include <vector>

namespace lumivex {

// Twips to pixels: / 15, rounded half to even.
int twipsToPixels(double twips);

class PictureText {
public:
    // One print as it was drawn: the text, the position in pixels and the state.
    struct Print {
        QString text;
        double x = 0;
        double y = 0;
        QString fontName;
        double fontSize = 0;
        bool bold = false;
        bool italic = false;
        int color = 0;   // r + 256g + 65536b
        bool underline = false;
    };

    explicit PictureText(QImage* target = nullptr) : target_(target) {}

    void setTarget(QImage* target) { target_ = target; }
    QImage* target() const { return target_; }

    // The state; it stays as set until changed.
    QString fontName = QStringLiteral("Arial");
    double fontSize = 8.25;   // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int foreColor = 0;        // r + 256g + 65536b
    double currentX = 0;      // pixels
    double currentY = 0;

    void setPosition(double x, double y) { currentX = x; currentY = y; }
    void setPositionTwips(double x, double y);

    // Draws the text at the current position, then moves the position to the next line.
    void print(const QString& text);

    // Boxes given by two corners in twips, both corners included.
    void fillBoxTwips(int x1, int y1, int x2, int y2, int color);
    void boxOutlineTwips(int x1, int y1, int x2, int y2, int color);

    // The height of one line of the current font, in pixels.
    double lineHeight() const;
    // The font of the current state, and its metrics at 96 pixels per inch.
    QFont font() const;
    QFontMetricsF metrics() const;

    // Records every print into the list (nullptr: no recording).
    void setRecorder(std::vector<Print>* recorder) { recorder_ = recorder; }

private:
    QImage* target_;
    std::vector<Print>* recorder_ = nullptr;
};

} // namespace lumivex
