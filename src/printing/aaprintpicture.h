#pragma once
// The print-picture control: prints one picture on one sheet of a chosen printer and paper.
//
// The control composes a page-sized canvas at 96 pixels to the inch: the background colour,
// the picture stretched over the page or at its own size in one of nine places, and an
// optional border round the picture's own place.  Each copy of the canvas is a print job of
// one page, painted at the printable area's corner in its true size.  Its face is a small
// printer picture; everything else happens through its properties and methods.
//
// Choosing the printer by its exact device name makes it the program's current printer, so the
// other print windows print on it afterwards too.
#include <QImage>
#include <QLabel>
#include <QString>

#include <cstdint>
#include <memory>

namespace lumivex {

class PrintTarget;

namespace controls {
class PropertyBag;
}

class AAPrintPicture : public QLabel {
    Q_OBJECT
public:
    static constexpr int kScreenDpi = 96;

    explicit AAPrintPicture(QWidget* parent = nullptr);
    ~AAPrintPicture() override;

    // The printer picture of the face (24 x 23 pixels), also the default picture.
    static QImage printerIcon();

    // ---- properties (a write stores the value unchecked and emits propertyChanged) -------
    std::int32_t Align() const { return align_; }
    void setAlign(std::int32_t alnNewAlign);
    QImage Picture() const { return picture_; }
    void setPicture(const QImage& picNewPicture);
    std::int32_t BackColor() const { return backColor_; }   // colour value r + 256g + 65536b
    void setBackColor(std::int32_t colNewBackColor);
    std::int32_t BorderColor() const { return borderColor_; }
    void setBorderColor(std::int32_t colNewBorderColor);
    bool ShowBorder() const { return showBorder_; }
    void setShowBorder(bool blnNewShowBorder);
    QString DefultPrinter() const { return printer_; }
    void setDefultPrinter(const QString& strNewDefultPrinter);
    std::int32_t PaperSize() const { return paperSize_; }   // 0 custom, 1 A5, 2 A4, 3 A3
    void setPaperSize(std::int32_t prpNewPaperSize);
    std::int16_t PaperWidth() const { return paperWidth_; }
    void setPaperWidth(std::int16_t intNewPaperWidth);
    std::int16_t PaperHeight() const { return paperHeight_; }
    void setPaperHeight(std::int16_t intNewPaperHeight);
    bool Stretch() const { return stretch_; }
    void setStretch(bool blnNewStretch);
    std::int16_t Copies() const { return copies_; }
    void setCopies(std::int16_t intNewCopies);

    // ---- methods -------------------------------------------------------------------------
    // Selects the printer and its paper, measures the unprintable edges, keeps them and
    // emits MarginReaded.
    void GetPrinterMargin();
    // The paper's width and height in millimetres, upright; unchanged for an unknown PaperSize.
    void GetPaperWH(std::int16_t& intWidth, std::int16_t& intHeight) const;
    // The composed page (a null picture when the paper leaves no canvas).
    QImage GetPreview();
    // Composes the page and prints it Copies times, one job each.  False when the page has no
    // canvas or the printer fails; lastError() then says why in Dutch.
    bool PrintPicture();
    QString lastError() const { return error_; }

    // The edges measured last, in printer device pixels.
    int marginLeft() const { return left_; }
    int marginTop() const { return top_; }
    int marginRight() const { return right_; }
    int marginBottom() const { return bottom_; }

    // The stored settings of the holding window: the keys, in their order, are "Align",
    // "Picture", "BackColor", "BorderColor", "ShowBorder", "Printer", "PaperSize",
    // "PaperWidth", "PaperHeight", "Stretch", "Copies" (read without regard to letter case).
    void UserControl_ReadProperties(const controls::PropertyBag& bag);
    void UserControl_WriteProperties(controls::PropertyBag& bag) const;

    // The printer object it prints on.  By default its own, which prints on the program's
    // current printer: the paper and orientation it sets stay with this control and never
    // reach the print window's printer object.
    void setPrintTarget(PrintTarget* target) { target_ = target; }

signals:
    void propertyChanged(const QString& name);
    void MarginReaded(int lngLeft, int lngTop, int lngRight, int lngBottom);

private:
    template <class T, class V>
    void store(T& field, const V& value, const char* name);
    void UserControl_Initialize();
    void UserControl_Resize();
    // Composes the page on the canvas; false when there is none.
    bool RenderPrintImage();
    PrintTarget& target() const;

    std::int32_t align_ = 4;
    QImage picture_;
    std::int32_t backColor_ = 0xFFFFFF;
    std::int32_t borderColor_ = 0;
    bool showBorder_ = true;
    QString printer_;
    std::int32_t paperSize_ = 2;
    std::int16_t paperWidth_ = 210;
    std::int16_t paperHeight_ = 297;
    bool stretch_ = false;
    std::int16_t copies_ = 1;

    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
    QImage canvas_;   // picPrint
    QString error_;
    PrintTarget* target_ = nullptr;
    std::unique_ptr<PrintTarget> own_;
};

// Where the picture sits on the canvas: Align 0 to 8 (top left to bottom right, row by row);
// any other value is the top left.  Half is rounded down, Full half to even.
QPoint alignedPosition(int align, QSizeF canvas, QSize picture);

} // namespace lumivex
