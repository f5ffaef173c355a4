#pragma once
// The colour input dialog " Input": red, green and blue as three editable lists of 0..255
// and, for one command, a percentage on a slider.  The answer goes to
// algemeen().InputResult: red, green, blue, slider value; kInputCancelled (999) first when
// the user cancelled.
#include <QDialog>

class QAbstractButton;
class QComboBox;
class QLabel;
class QScrollBar;

namespace lumivex {

class PictureBox;

class InputForm : public QDialog {
    Q_OBJECT
public:
    // The dialog, loaded (with its start state) when it is not loaded yet.  It stays loaded,
    // hidden, until it has been shown and closed.
    static InputForm* load(QWidget* parent = nullptr);
    static bool isLoaded();
    // Unloads the dialog; the next load starts afresh.
    static void unload();
    // Shows the loaded (or a freshly loaded) dialog modally, waits until it closes and
    // unloads it.  The answer is then in InputResult.
    static void showModal(QWidget* parent = nullptr);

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
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void reject() override;   // Escape and the window's close button: as Cancel

private:
    explicit InputForm(QWidget* parent);
    ~InputForm() override;
    void Form_Load();
    bool answered_ = false;
};

// The 48 x 48 picture of the dialog: a colour wheel of the three channels.
QImage inputFormPicture();

} // namespace lumivex
