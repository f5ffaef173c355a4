#pragma once
#include <functional>
// VistaButton: the owner-drawn hover button of every window of Lumivex, Resize and Neon.
//
// It draws its own face (controls/vistaface.h) into a back buffer in five looks (normal, hover,
// pressed, focused, disabled), keeps a slightly rounded window outline (the four corner pixels
// are left out of its mask), follows the pointer with a 10 ms "Hover" timer that exists only
// while it shows the hover or pressed look, lets the Space key work like a mouse press, and
// raises the input events of its surface again as its own signals plus MouseIn and MouseOut.
// Hosting windows connect to Click(); QAbstractButton::click(), a mnemonic shortcut and the
// accessibility "press" action raise it too (through QAbstractButton::clicked, which the button's
// own mouse and Space handling never emits).
//
// The pointer position, the widget under the pointer and the hover timer come from
// controlPlatform() (controls/controlplatform.h), which tests replace.
//
// Properties:
//   Caption        caption() / setCaption()      = QAbstractButton::text(), so accessibility
//                                                  reports a push button with the caption
//   ForeColor      foreColor() / setForeColor()  colour value 0x00BBGGRR (system colours allowed)
//   Font           QWidget::font() / setFont()
//   Picture        picture() / setPicture()      a null QImage for none
//   Pictures       pictures() / setPictures()    frames side by side in Picture; the setter keeps
//                                                  1..2 (frame 1 normal, 2 disabled, 3 pressed)
//   UseMaskColor   useMaskColor() / setUseMaskColor()
//   MaskColor      maskColor() / setMaskColor()  picture pixels of this colour are transparent
//   Enabled        QWidget::setEnabled() / enabledProperty()
//   NoBackground   noBackground() / setNoBackground()
//   BackColor      backColor() / setBackColor()  colour value, or a system colour (0x8000000F)
//   PictureOffset  pictureOffset() / setPictureOffset()  stored only; shown at the next redraw
// Every other property change redraws the face.  The tab stop of the window's tab order is
// tabStop() / setTabStop() (Qt::StrongFocus with, Qt::ClickFocus without); a disabled button
// leaves the tab order and returns when enabled.  Enabled is the button's own flag: a disabled
// parent window blocks its input but does not change its look.
//
// Event arguments follow the original event lists: Button 1 left, 2 right, 4 middle;
// Shift 1 Shift, 2 Ctrl, 4 Alt; X and Y in pixels of the client area; key codes are the
// virtual-key codes (32 Space, 13 Enter, 65..90 letters ...), KeyAscii the character code.
// Arguments are passed by reference to handlers connected directly.  Every signal except
// MouseOut is raised only while the button is enabled.
#include "controls/propertybag.h"

#include <QAbstractButton>
#include <QImage>

#include <memory>

class QMimeData;

namespace lumivex::controls {

class ChildTimer;

class VistaButton : public QAbstractButton {
    Q_OBJECT
public:
    // A new button: objectName and caption `name` (the host's name for a new control), black
    // text in Arial, two picture frames, green (0x00FF00) as transparent colour, enabled.
    explicit VistaButton(QWidget* parent = nullptr, const QString& name = QString());
    // A button made from persisted settings (readProperties).
    VistaButton(const PropertyBag& persisted, QWidget* parent = nullptr, const QString& name = QString());
    ~VistaButton() override;

    // Persistence: every key, always, in the fixed order Caption, ForeColor, Font, Picture,
    // Pictures, UseMaskColor, MaskColor, Enabled, NoBackground, BackColor, PictureOffset.
    void initProperties(const QString& hostName);
    void readProperties(const PropertyBag& bag);
    void writeProperties(PropertyBag& bag) const;
    static const QStringList& propertyKeys();

    QString caption() const { return text(); }
    void setCaption(const QString& caption);
    qint16 pictureOffset() const { return pictureOffset_; }
    void setPictureOffset(qint16 offset) { pictureOffset_ = offset; }
    int backColor() const { return backColor_; }
    void setBackColor(int color);
    bool noBackground() const { return noBackground_; }
    void setNoBackground(bool on);
    bool enabledProperty() const { return enabled_; }
    int maskColor() const { return maskColor_; }
    void setMaskColor(int color);
    bool useMaskColor() const { return useMaskColor_; }
    void setUseMaskColor(bool on);
    qint16 pictures() const { return pictures_; }
    void setPictures(int frames);
    QImage picture() const { return picture_; }
    void setPicture(const QImage& picture);
    int foreColor() const { return foreColor_; }
    void setForeColor(int color);

    bool tabStop() const;
    void setTabStop(bool on);

    // The state behind the look, for windows and tests.
    int visualState() const { return state_; }
    bool isPressedDown() const { return pressed_; }
    bool hasFocusFlag() const { return focus_; }
    bool hoverTimerRunning() const { return hoverTimer_ != nullptr; }
    const QImage& backBuffer() const { return face_; }

    QSize sizeHint() const override;

signals:
    void Click();
    void OLEDragDrop(const QMimeData* data, int& effect, int& button, int& shift, float& x, float& y);
    void OLEDragOver(const QMimeData* data, int& effect, int& button, int& shift, float& x, float& y, int& state);
    void KeyDown(int& keyCode, int& shift);
    void KeyPress(int& keyAscii);
    void KeyUp(int& keyCode, int& shift);
    void MouseDown(int& button, int& shift, float& x, float& y);
    void MouseMove(int& button, int& shift, float& x, float& y);
    void MouseUp(int& button, int& shift, float& x, float& y);
    void MouseIn();
    void MouseOut();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void initialize();
    void redraw();                       // draw the face, rebuild the outline when resized, show
    void drawFace();
    bool setVisualState(int state);      // true when the look changed
    bool isMouseOver() const;
    void syncTabStop();
    void applyRoundedRegion();
    void applyEnabled();
    void startHoverTimer();
    void stopHoverTimer();
    void hoverTick();
    void buttonDown(int button, int shift, float x, float y);
    void buttonUp(int button, int shift, float x, float y);
    bool inside(float x, float y) const;

    // Properties
    qint16 pictureOffset_ = 0;
    int backColor_;
    bool noBackground_ = false;
    bool enabled_ = true;
    int maskColor_ = 0;
    bool useMaskColor_ = false;
    qint16 pictures_ = 0;
    QImage picture_;
    int foreColor_ = 0;

    // State
    int state_ = 0;
    bool pressed_ = false;
    bool focus_ = false;
    bool savedTabStop_ = false;
    bool tabStopSaved_ = false;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
    QImage preparedPicture_;             // the picture surface, null for none
    std::unique_ptr<ChildTimer> hoverTimer_;
    Qt::MouseButtons clickButtons_;      // mouse buttons pressed on this button, for Click
    bool reading_ = true;                // until the properties are in; inside readProperties
    QImage face_;                        // the back buffer
    QString drawnCaption_;
};

// Connects a window's handler to a button's click: the Click event of a hover button, Qt's
// clicked() of any other button.
void onClick(QAbstractButton* button, QObject* context, std::function<void()> handler);

} // namespace lumivex::controls
