#pragma once
// Room for captions: the windows' boxes were measured for another system's fonts, so a caption
// may need more room in ours.  A label, check box or option whose caption does not fit its box
// grows into free space inside its container (to the right; a right-aligned label to the
// left, a centred one both ways), never over another control and never past its container;
// else a label wraps where its height allows; else, where the control still has the system's
// font, it takes the font of the tool windows and dialogs (useArial8: Arial, which the
// Liberation fonts serve with the same metrics).  A text box whose text does not fit takes that
// font as well.  A caption that none of these make fit keeps its box and font.  Nothing else of
// a window changes.
#include <QRect>
#include <QSize>

#include <span>

class QWidget;

namespace lumivex {

// What a control's caption needs and what its box gives it, in pixels: the text of a label in
// its font (a word-wrapped one in its width), a check box's or option's text with its box or
// circle and the space after it, the height of a text box's line.  Empty sizes for a control
// without a caption.
// Only a caption of several lines, and a text box's line, can lack height.
struct CaptionSpace {
    QSize needs;
    QSize has;
    bool heightCounts = false;
    bool fits() const { return needs.width() <= has.width() && (!heightCounts || needs.height() <= has.height()); }
};
CaptionSpace captionSpace(const QWidget* control);

// The box `box` grown to take `extra` more pixels of width, the way `alignment` says (left
// aligned to the right, right aligned to the left, centred both ways), inside `room` and
// covering no more of any of `others` than it did (a control that holds the box, a coloured
// block behind it, still holds it).  An empty rectangle when there is not room enough.
QRect grownBox(const QRect& box, int extra, int alignment, const QRect& room, std::span<const QRect> others);

// Gives the control's caption room as above, now.
void fitCaption(QWidget* control);

// Gives the control's caption room each time its container is shown, and again when its text
// or font changes while shown.  buildLayout does this for every label, check box, option and
// text box of a table.
void keepCaptionWhole(QWidget* control);

} // namespace lumivex
