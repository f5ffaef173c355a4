#pragma once
// One way to lay out a window: its controls as a table of rows, in the column order of a
// layout table (name, kind, container, left, top, width, height, colour, caption), turned
// into widgets by one function.  Places are in twips (a pixel is 15 twips) unless the table
// says pixels.  A size below 0 keeps the control's natural size.
#include <QColor>
#include <QHash>
#include <QLabel>
#include <QString>
#include <QWidget>

class QComboBox;

#include <initializer_list>
#include <span>

namespace lumivex {

// Places a control at left, top with width and height, all in twips.  A label, check box,
// option or text box keeps its caption whole in that box (controls/captionroom.h): where the
// height is less than its font (or the style's box or circle) needs, it grows to that height
// with its top kept, and where its caption is wider, it grows into free room.
void placeTwips(QWidget* w, int left, int top, int width = -1, int height = -1);
// The same in pixels.
void placePixels(QWidget* w, int left, int top, int width = -1, int height = -1);

// The colour helpers set a background together with the texts drawn on it, on the control
// itself, so that a text and its background always come from the same place: each text colour
// of the control (the one setControlText gave, else its own) is kept where it reads on the new
// background (at least kReadableContrast, platform/accessibility.h) and is black or white where
// it would not.  The disabled look stays the style's.

// Gives a control (or window) a filled background of one colour; its text boxes take it too,
// and a check box, option or drop-down list its face as well.
void setControlBackground(QWidget* w, const QColor& c);
// Only the window colour of a control or window (its text boxes keep their own).
void setWindowColour(QWidget* w, const QColor& c);
// Only the colour behind the text of an edit or list control.
void setControlBase(QWidget* w, const QColor& c);
// Only the face of buttons and drop-down lists (which the control's children take as well).
void setControlFace(QWidget* w, const QColor& c);
// The background as setControlBackground, and the face of buttons and drop-down lists too
// (which the control's children take as well); with a valid text colour, the colour of its text.
void setControlColours(QWidget* w, const QColor& back, const QColor& text = QColor());
// The colour of a control's text (a label's caption, a check box's text) in the roles given,
// for its enabled look only (the Active and Inactive groups): disabled, the control keeps the
// style's grey text.  Where it would not read on the background the control draws that text on
// (a program-wide background the user chose, say), the text is black or white instead; a
// background set later takes the colour given here as its text colour where it reads.
void setControlText(QWidget* w, const QColor& c,
                    std::initializer_list<QPalette::ColorRole> roles = {QPalette::WindowText, QPalette::Text});
// As setControlText, for a text colour that the window's design pairs with its own background
// on purpose (a dimmed clock or counter): kept as given, whatever its contrast.
void setDesignedText(QWidget* w, const QColor& c,
                     std::initializer_list<QPalette::ColorRole> roles = {QPalette::WindowText, QPalette::Text});
// A combo box's accessible name, given to the text field of an editable one too (the field
// takes the focus; without a name a screen reader reads only the number typed in it).
void setComboName(QComboBox* box, const QString& name);

// A new control of type W with its object name.
template <class W>
W* make(QWidget* parent, const QString& objectName)
{
    auto* w = new W(parent);
    w->setObjectName(objectName);
    return w;
}
template <class W>
W* make(QWidget* parent, const char* objectName)
{
    return make<W>(parent, QString::fromUtf8(objectName));
}

// A label for a path that may be longer than the label: it keeps its whole text (text(), the
// accessible name, the tool tip) and shows it with a small inner margin, elided in the middle
// when it does not fit.
class PathLabel : public QLabel {
    Q_OBJECT
public:
    explicit PathLabel(QWidget* parent = nullptr);
    // Sets the path; the tool tip is the whole path.
    void setPath(const QString& path);
    // The text as it is shown in the label's width now.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* e) override;
};

enum class ControlKind {
    Label,        // QLabel
    Button,       // QPushButton
    HoverButton,  // controls::VistaButton
    CheckBox,     // QCheckBox
    Option,       // QRadioButton
    Text,         // QLineEdit
    TextArea,     // QPlainTextEdit (a multi-line text box)
    Combo,        // QComboBox
    EditCombo,    // editable QComboBox
    List,         // QListWidget
    Frame,        // QFrame (a frame or a container picture)
    Group,        // QGroupBox (a frame with a caption)
    Picture,      // PictureBox
    HScroll,      // horizontal QScrollBar
    VScroll,      // vertical QScrollBar
    Slider,       // horizontal QSlider
    Spin,         // QSpinBox
    SunkenFrame,  // QFrame drawn as a sunken panel (a frame without caption)
    Shape,        // QFrame drawn as a plain box outline that lets the mouse through (decorative)
    Block,        // QLabel drawn as a coloured block behind other controls (decorative)
    FolderList,   // lumivex::FolderList
    ToolButton,   // QToolButton that shows its frame only under the pointer (a toolbar slot)
    ImageButton,  // controls::ImageButton: a picture that acts as a button, without hover look
    PathLabel,    // PathLabel: a path elided in the middle, the whole path as tool tip
};

enum class Units { Twips, Pixels };

// What a row's colour paints: the background (setControlBackground), or the background and the
// faces of buttons and drop-down lists as well (setControlColours).
enum class Fill { Background, BackgroundAndFaces };

// The member a row's control is put into: bind(Frame1) in a row fills the window's member Frame1
// with the control the row makes, so a control is named once in the table besides its
// declaration.  The member's type must be the control's type or one of its bases.
class Bind {
public:
    Bind() = default;
    template <class W>
    Bind(W*& member)   // NOLINT: a row names its member as it is
        : slot_(&member), assign_([](void* slot, QWidget* w) {
              W* typed = dynamic_cast<W*>(w);
              checkBound(typed != nullptr, w);
              *static_cast<W**>(slot) = typed;
          })
    {
    }
    explicit operator bool() const { return slot_ != nullptr; }
    void assign(QWidget* w) const { assign_(slot_, w); }

private:
    // Stops the program with the control's name when a row binds a member of another type.
    static void checkBound(bool ok, QWidget* w);
    void* slot_ = nullptr;
    void (*assign_)(void*, QWidget*) = nullptr;
};

struct LayoutRow {
    const char* name;             // objectName
    ControlKind kind;
    const char* container;        // objectName of a control above in the table; nullptr: the window
    int left;
    int top;
    int width = -1;
    int height = -1;
    QColor colour = QColor();     // background; invalid: the container's
    // Text of a label, button, check box, option, text box or group; of a control that shows
    // no text of its own (frame, picture, list, scroll bar, ...), its accessible name.  Blocks
    // and shapes only decorate: screen readers are not offered them.
    const char* caption = nullptr;
    Bind member = {};             // the window's member that receives the control
};

// The controls a table made, found by object name.
class FormControls {
public:
    QWidget* operator[](const QString& name) const { return widgets_.value(name); }
    template <class W>
    W* get(const QString& name) const
    {
        return qobject_cast<W*>(widgets_.value(name));
    }
    bool contains(const QString& name) const { return widgets_.contains(name); }
    void insert(const QString& name, QWidget* w) { widgets_.insert(name, w); }
    const QHash<QString, QWidget*>& all() const { return widgets_; }

private:
    QHash<QString, QWidget*> widgets_;
};

// Makes every row's control inside window (or inside its container), in table order, so the
// tab order follows the table.  A container must come before the rows it holds.
FormControls buildLayout(QWidget* window, std::span<const LayoutRow> rows, Units units = Units::Twips);
inline FormControls buildLayout(QWidget* window, std::initializer_list<LayoutRow> rows,
                                Units units = Units::Twips)
{
    return buildLayout(window, std::span<const LayoutRow>(rows.begin(), rows.size()), units);
}
FormControls buildLayout(QWidget* window, std::span<const LayoutRow> rows, Units units, Fill fill);
inline FormControls buildLayout(QWidget* window, std::initializer_list<LayoutRow> rows, Units units, Fill fill)
{
    return buildLayout(window, std::span<const LayoutRow>(rows.begin(), rows.size()), units, fill);
}

} // namespace lumivex
