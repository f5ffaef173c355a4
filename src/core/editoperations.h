#pragma once
// What the editing commands of the main window do to the working picture.  Each operation is
// a plain function over the picture and the progress, with the command's own parameters bound
// in; the editing frame of the main window (main_edit.cpp) supplies the working picture, makes
// the undo copy and asks the colour dialog first where a command needs a colour.
#include "core/inputform.h"
#include "filters/dibfilter.h"

#include <QImage>
#include <functional>
#include <optional>

namespace lumivex {

class ProgressSink;

using EditFunction = std::function<void(QImage& picture, ProgressSink& progress)>;
// A step that takes the colour dialog's answer.
using ColourEditFunction = std::function<void(QImage& picture, ProgressSink& progress, const ColourAnswer& colour)>;

struct EditOperation {
    EditFunction run = {};   // empty: the frame runs without an operation
    EditFunction then = {};  // a second step, run after the bar is cleared again
    int colourDialog = 0;    // 0 none, 1 a colour first, 2 a colour and the slider first
    ColourEditFunction coloured = {};   // with a colour dialog: the step that takes its answer
};

// What runs once the colour dialog has answered: the operation with its coloured step, given
// the answer, as its first step.
EditOperation answeredOperation(const EditOperation& operation, const ColourAnswer& colour);

// A call of the filter engine with a code and a parameter; progress against the picture's height.
EditOperation filterOperation(DibFilterCode code, int param);
// A filter whose parameter is the colour the dialog answered (composed; a channel above 255
// counts as 255).  Asks the colour dialog without the slider first.
EditOperation colourFilterOperation(DibFilterCode code);
// An effect over the picture and the progress.
EditOperation effectOperation(void (*effect)(QImage&, ProgressSink&));
// First greyscale, then (after clearing the bar again) a tint of its own.
EditOperation greyThenOperation(void (*tint)(QImage&, ProgressSink&));
// Transparant: the colour and the percentage of the slider the dialog answered.
EditOperation transparentOperation();
// Blocks of the given size.
EditOperation blocksOperation(int blockSize);
// Quatro; scratch is the spare picture it works in.
EditOperation quatroOperation(QImage& scratch);
// The submenus whose index is the operation's parameter.
EditOperation deleteColoursOperation(int which);   // DeleteColors(1..6)
EditOperation mirrorHalfOperation(int mode);       // Omklappen(1..4)
EditOperation stampBorderOperation(int width);     // PostzegelRand(20, 30, 40)
// A quarter turn of source (the undo copy) into the picture.
EditOperation quarterTurnOperation(const QImage& source);

// The colour dialog as the editing commands ask it over parent; tests put their own answer
// here.  Nothing when the dialog was cancelled.
using ColourAsker = std::function<std::optional<ColourAnswer>(bool withSlider)>;
void setColourAsker(ColourAsker asker);   // an empty function restores the real dialog
std::optional<ColourAnswer> askColourDialog(QWidget* parent, bool withSlider);

} // namespace lumivex
