#pragma once
// The colour input dialog " Input": red, green and blue as three editable lists of 0..255
// and, for one command, a percentage on a slider.  Showing it gives back the answer: red,
// green, blue and the slider's value, or nothing when the user cancelled.
#include "controls/dialogbase.h"

#include <optional>

class QAbstractButton;
class QComboBox;
class QLabel;
class QScrollBar;

namespace lumivex {

class PictureBox;

// What the colour dialog answered.
struct ColourAnswer {
    int red = 0;
    int green = 0;
    int blue = 0;
    int slider = 0;   // the slider's value (0..100), also when it was hidden
    friend bool operator==(const ColourAnswer&, const ColourAnswer&) = default;
};

class InputForm : public DialogBase {
    Q_OBJECT
public:
    // The dialog, loaded (with its start state) when it is not loaded yet.  It stays loaded,
    // hidden, until it has been shown and closed.
    static InputForm* load(QWidget* parent = nullptr);
    static bool isLoaded();
    // Unloads the dialog; the next load starts afresh.
    static void unload();
    // Shows the loaded (or a freshly loaded) dialog modally, waits until it closes and
    // unloads it.  Returns the answer; nothing after Cancel, Escape or the close box.
    static std::optional<ColourAnswer> showModal(QWidget* parent = nullptr);

    // Callers show or hide the slider, its frame and its read-out together.
    void setSliderVisible(bool visible);
    // Sets the text of the three colour lists.
    void setChannelTexts(const QString& text);

    QComboBox* Combo1 = nullptr;   // red
    QComboBox* Combo2 = nullptr;   // green
    QComboBox* Combo3 = nullptr;   // blue
    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;      // frame behind the slider
    QScrollBar* HScroll1 = nullptr;
    QLabel* Label3 = nullptr;      // the slider's read-out
    PictureBox* Image1 = nullptr;  // decoration
    QAbstractButton* CancelKnop = nullptr;
    QAbstractButton* OkKnop = nullptr;

    void HScroll1_Change();
    void OkKnop_Click();
    void CancelKnop_Click();

    // The number a list's text gives: blanks anywhere are skipped, the leading number is
    // taken and made whole (a half to the even neighbour), and the channel is held to 0..255.
    static int channelValue(const QString& text);

protected:
    void showEvent(QShowEvent* e) override;

private:
    explicit InputForm(QWidget* parent);
    ~InputForm() override;
    void Form_Load();
    // Set by Ok only: Cancel, Escape and the close box leave it empty.
    std::optional<ColourAnswer> answer_;
};

// The 48 x 48 picture of the dialog: a colour wheel of the three channels.
QImage inputFormPicture();

} // namespace lumivex
