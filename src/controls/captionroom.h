#pragma once
// Room for captions: the windows' boxes were measured for another system's fonts, so a caption
// may need more room in ours.  A label, check box or option whose caption on one line is lower
// than its font (ascent and descent; a check box or option also than the style's box or
// circle) grows to that height downwards, keeping its top (upwards where there is no room
// below).  One whose caption does not fit its box's width grows into free space inside its
// container (to the right; a right-aligned label to the left, a centred one both ways), never
// over another control and never past its container; else a label wraps where its height
// allows; else, where the control still has the system's font, it takes the font of the tool
// windows and dialogs (useArial8: Arial, which the Liberation fonts serve with the same
// metrics).  A text box whose text does not fit takes that font as well.  A caption that none
// of these make fit keeps its box and font.  Nothing else of a window changes.
#include <QRect>
#include <QSize>
#include <QStyle>

#include <span>

class QGroupBox;
class QWidget;

namespace lumivex {

// What a control's caption needs and what its box gives it, in pixels: the text of a label in
// its font (a word-wrapped one in its width; each line as high as the font's ascent and
// descent), a check box's or option's text with its box or circle and the space after it (as
// high as the style's box or circle, and as the text), the height of a text box's line.  Empty
// sizes for a control without a caption.
struct CaptionSpace {
    QSize needs;
    QSize has;
    bool fits() const { return needs.width() <= has.width() && needs.height() <= has.height(); }
};
CaptionSpace captionSpace(const QWidget* control);

// The box `box` grown to take `extra` more pixels of width, the way `alignment` says (left
// aligned to the right, right aligned to the left, centred both ways), inside `room` and
// covering no more of any of `others` than it did (a control that holds the box, a coloured
// block behind it, still holds it).  An empty rectangle when there is not room enough.
QRect grownBox(const QRect& box, int extra, int alignment, const QRect& room, std::span<const QRect> others);

// The box `box` made `extra` pixels taller inside `room`, covering no more of `others` than it
// did: downwards, keeping its top, or else upwards.  An empty rectangle when neither has room.
QRect tallerBox(const QRect& box, int extra, const QRect& room, std::span<const QRect> others);

// Where the style puts a part of a group frame (its caption, its inside) in the group.
QRect groupPart(const QGroupBox* group, QStyle::SubControl part);

// Gives the control's caption room as above, now.
void fitCaption(QWidget* control);

// Gives the control's caption room each time its container is shown, and again when its text
// or font changes while shown (once per control, however often it is asked).  placeTwips and
// placePixels do this for every label, check box, option and text box they place, and give it
// room at once where its container is shown already.
void keepCaptionWhole(QWidget* control);

} // namespace lumivex
