#pragma once
// What each editing command of the main window runs on the working picture.
#include <functional>

namespace lumivex {

class Main;

struct EditOperation {
    std::function<void(Main&)> run;   // empty: the command runs its frame without an operation
    int colourDialog = 0;              // 0 none, 1 a colour first, 2 a colour and the slider first
};

EditOperation filtersOperation(int index);        // Filters menu, EditConvert(0..21)
EditOperation effectsOperation(int index);        // Effecten menu, EditConvert2(1..19)
EditOperation contrastOperation(int index);       // EditContrastConvert(1, 2)
EditOperation swapOperation(int index);           // EditSwap(1..5)
EditOperation deleteColoursOperation(int index);  // DeleteColors(1..6)
EditOperation mirrorHalfOperation(int index);     // Omklappen(1..4)
EditOperation pageCurlOperation(int index);       // TurnHoek(1..4)
EditOperation stampBorderOperation(int index);    // PostzegelRand(20, 30, 40)
EditOperation quarterTurnOperation();             // AfbeeldingRot

// The colour dialog as the editing commands ask it; tests put their own answer here.
// The function fills InputResult and returns false when the dialog was cancelled.
using ColourAsker = std::function<bool(bool withSlider)>;
void setColourAsker(ColourAsker asker);   // an empty function restores the real dialog
bool askColourDialog(bool withSlider);

} // namespace lumivex
