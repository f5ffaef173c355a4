#include "printing/aaprintpicture.h"

#include "controls/propertybag.h"
#include "picture/picturedraw.h"
#include "picture/pictureio.h"
#include "platform/printer.h"
#include "platform/vb.h"

#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace lumivex {

namespace {

// The value under a key, matched without regard to letter case.
QVariant readKey(const controls::PropertyBag& bag, const QString& key, const QVariant& fallback)
{
    for (const QString& k : bag.keys())
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return bag.read(k, fallback);
    return fallback;
}

} // namespace

QImage AAPrintPicture::printerIcon()
{
    static const QImage icon = [] {
        QImage img(24, 23, QImage::Format_RGB32);
        img.fill(qRgb(192, 192, 192));
        QPainter p(&img);
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawRect(6, 1, 11, 7);           // the paper going in
        p.setBrush(QColor(128, 128, 128));
        p.drawRect(1, 8, 21, 9);           // the body
        p.setBrush(Qt::white);
        p.drawRect(5, 15, 13, 6);          // the sheet coming out
        p.setPen(QColor(0, 160, 0));
        p.drawPoint(19, 10);               // the power light
        p.setPen(Qt::black);
        p.drawLine(7, 17, 15, 17);
        p.drawLine(7, 19, 13, 19);
        return img;
    }();
    return icon;
}

AAPrintPicture::AAPrintPicture(QWidget* parent) : QLabel(parent), own_(std::make_unique<PrintTarget>())
{
    setPixmap(QPixmap::fromImage(printerIcon()));
    setAccessibleName(QStringLiteral("Afbeelding afdrukken"));
    UserControl_Initialize();
    UserControl_Resize();
}

AAPrintPicture::~AAPrintPicture() = default;

void AAPrintPicture::UserControl_Initialize()
{
    align_ = 4;
    picture_ = printerIcon();
    backColor_ = 0xFFFFFF;
    borderColor_ = 0;
    showBorder_ = true;
    printer_.clear();
    paperSize_ = 2;
    paperWidth_ = 210;
    paperHeight_ = 297;
    stretch_ = false;
    copies_ = 1;
    left_ = top_ = right_ = bottom_ = 0;
}

void AAPrintPicture::UserControl_Resize()
{
    setFixedSize(printerIcon().size());
}

// ---- properties ------------------------------------------------------------------------------

template <class T, class V>
void AAPrintPicture::store(T& field, const V& value, const char* name)
{
    field = value;
    emit propertyChanged(QString::fromLatin1(name));
}

void AAPrintPicture::setAlign(std::int32_t v) { store(align_, v, "Align"); }
void AAPrintPicture::setPicture(const QImage& v) { store(picture_, v, "Picture"); }
void AAPrintPicture::setBackColor(std::int32_t v) { store(backColor_, v, "BackColor"); }
void AAPrintPicture::setBorderColor(std::int32_t v) { store(borderColor_, v, "BorderColor"); }
void AAPrintPicture::setShowBorder(bool v) { store(showBorder_, v, "ShowBorder"); }
void AAPrintPicture::setDefultPrinter(const QString& v) { store(printer_, v, "DefultPrinter"); }
void AAPrintPicture::setPaperSize(std::int32_t v) { store(paperSize_, v, "PaperSize"); }
void AAPrintPicture::setPaperWidth(std::int16_t v) { store(paperWidth_, v, "PaperWidth"); }
void AAPrintPicture::setPaperHeight(std::int16_t v) { store(paperHeight_, v, "PaperHeight"); }
void AAPrintPicture::setStretch(bool v) { store(stretch_, v, "Stretch"); }
void AAPrintPicture::setCopies(std::int16_t v) { store(copies_, v, "Copies"); }

void AAPrintPicture::UserControl_ReadProperties(const controls::PropertyBag& bag)
{
    align_ = readKey(bag, QStringLiteral("Align"), 4).toInt();
    const QVariant pic = readKey(bag, QStringLiteral("Picture"), printerIcon());
    picture_ = pic.canConvert<QImage>() ? pic.value<QImage>() : printerIcon();
    backColor_ = readKey(bag, QStringLiteral("BackColor"), 0xFFFFFF).toInt();
    borderColor_ = readKey(bag, QStringLiteral("BorderColor"), 0).toInt();
    showBorder_ = readKey(bag, QStringLiteral("ShowBorder"), true).toBool();
    printer_ = readKey(bag, QStringLiteral("Printer"), QString()).toString();
    paperSize_ = readKey(bag, QStringLiteral("PaperSize"), 2).toInt();
    paperWidth_ = static_cast<std::int16_t>(readKey(bag, QStringLiteral("PaperWidth"), 210).toInt());
    paperHeight_ = static_cast<std::int16_t>(readKey(bag, QStringLiteral("PaperHeight"), 297).toInt());
    stretch_ = readKey(bag, QStringLiteral("Stretch"), false).toBool();
    copies_ = static_cast<std::int16_t>(readKey(bag, QStringLiteral("Copies"), 1).toInt());
}

void AAPrintPicture::UserControl_WriteProperties(controls::PropertyBag& bag) const
{
    bag.write(QStringLiteral("Align"), align_);
    bag.write(QStringLiteral("Picture"), picture_);
    bag.write(QStringLiteral("BackColor"), backColor_);
    bag.write(QStringLiteral("BorderColor"), borderColor_);
    bag.write(QStringLiteral("ShowBorder"), showBorder_);
    bag.write(QStringLiteral("Printer"), printer_);
    bag.write(QStringLiteral("PaperSize"), paperSize_);
    bag.write(QStringLiteral("PaperWidth"), static_cast<int>(paperWidth_));
    bag.write(QStringLiteral("PaperHeight"), static_cast<int>(paperHeight_));
    bag.write(QStringLiteral("Stretch"), stretch_);
    bag.write(QStringLiteral("Copies"), static_cast<int>(copies_));
}

// ---- methods -----------------------------------------------------------------------------------

PrintTarget& AAPrintPicture::target() const
{
    return target_ ? *target_ : *own_;
}

void AAPrintPicture::GetPrinterMargin()
{
    // The exact name only; otherwise the current printer stays.
    Printers::makeCurrent(printer_);
    PrintTarget& t = target();
    t.setScaleMode(kScalePixels);
    // The print window may have left the printer turned; the pages of this control are upright.
    t.setOrientation(kOrientationPortrait);
    switch (paperSize_) {
    case 0:
        t.setPaperSize(kPaperUser);
        t.setPaperMm(paperWidth_, paperHeight_);
        break;
    case 1: t.setPaperSize(kPaperA5); break;
    case 2: t.setPaperSize(kPaperA4); break;
    case 3: t.setPaperSize(kPaperA3); break;
    default: break;
    }
    const int pw = t.deviceCaps(kCapPhysicalWidth);
    const int ph = t.deviceCaps(kCapPhysicalHeight);
    const int oy = t.deviceCaps(kCapPhysicalOffsetY);
    const int ox = t.deviceCaps(kCapPhysicalOffsetX);
    top_ = oy;
    bottom_ = roundHalfEven(ph - (t.scaleHeight() + top_));
    left_ = ox;
    right_ = roundHalfEven(pw - (t.scaleWidth() + left_));
    emit MarginReaded(left_, top_, right_, bottom_);
}

void AAPrintPicture::GetPaperWH(std::int16_t& intWidth, std::int16_t& intHeight) const
{
    switch (paperSize_) {
    case 0: intWidth = paperWidth_; intHeight = paperHeight_; break;
    case 1: intWidth = 148; intHeight = 210; break;
    case 2: intWidth = 210; intHeight = 297; break;
    case 3: intWidth = 297; intHeight = 420; break;
    default: break;
    }
}

QPoint alignedPosition(int align, QSizeF canvas, QSize picture)
{
    const double dw = canvas.width() - picture.width();
    const double dh = canvas.height() - picture.height();
    const int halfX = static_cast<int>(std::floor(dw / 2));
    const int halfY = static_cast<int>(std::floor(dh / 2));
    const int fullX = roundHalfEven(dw);
    const int fullY = roundHalfEven(dh);
    switch (align) {
    case 1: return {halfX, 0};
    case 2: return {fullX, 0};
    case 3: return {0, halfY};
    case 4: return {halfX, halfY};
    case 5: return {fullX, halfY};
    case 6: return {0, fullY};
    case 7: return {halfX, fullY};
    case 8: return {fullX, fullY};
    default: return {0, 0};
    }
}

bool AAPrintPicture::RenderPrintImage()
{
    error_.clear();
    GetPrinterMargin();
    std::int16_t w = 0, h = 0;
    GetPaperWH(w, h);
    // The edges are device pixels: at the printer's resolution, taken off the paper in full.
    const PrintTarget& t = target();
    const double dpiX = t.deviceCaps(kCapLogPixelsX);
    const double dpiY = t.deviceCaps(kCapLogPixelsY);
    const float wp = static_cast<float>(w / 25.4 * kScreenDpi - (left_ + right_) * kScreenDpi / dpiX);
    const float hp = static_cast<float>(h / 25.4 * kScreenDpi - (top_ + bottom_) * kScreenDpi / dpiY);
    const int cw = roundHalfEven(wp);
    const int ch = roundHalfEven(hp);
    if (!(dpiX > 0 && dpiY > 0) || cw < 1 || ch < 1) {
        canvas_ = QImage();
        error_ = QStringLiteral("Op dit papier blijft niets over om op af te drukken (papier %1 x %2 mm).")
                     .arg(w)
                     .arg(h);
        return false;
    }
    if (static_cast<std::int64_t>(cw) * ch > maxPicturePixels()) {
        canvas_ = QImage();
        error_ = QStringLiteral("Het papier van %1 x %2 mm is te groot om af te drukken.").arg(w).arg(h);
        return false;
    }
    canvas_ = QImage(cw, ch, QImage::Format_RGB32);
    canvas_.setDotsPerMeterX(3780);
    canvas_.setDotsPerMeterY(3780);
    canvas_.fill(vbColorToRgb(backColor_));

    const QSize pic = picture_.size();
    const QPoint at = alignedPosition(align_, QSizeF(cw, ch), pic);
    if (!picture_.isNull()) {
        const QImage src = picture_.format() == QImage::Format_RGB32 ? picture_
                                                                     : picture_.convertToFormat(QImage::Format_RGB32);
        if (stretch_) {
            stretchDrawNearest(canvas_, canvas_.rect(), src);
        } else {
            QPainter p(&canvas_);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(at, src);
        }
    }
    if (showBorder_)
        boxOutlineVb(canvas_, at.x(), at.y(), at.x() + pic.width(), at.y() + pic.height(), borderColor_);
    return true;
}

QImage AAPrintPicture::GetPreview()
{
    RenderPrintImage();
    return canvas_;
}

bool AAPrintPicture::PrintPicture()
{
    if (!RenderPrintImage())
        return false;
    PrintTarget& t = target();
    // Each canvas pixel covers printer resolution / screen resolution device pixels.
    const float width = static_cast<float>(canvas_.width() * double(t.deviceCaps(kCapLogPixelsX)) / kScreenDpi);
    const float height = static_cast<float>(canvas_.height() * double(t.deviceCaps(kCapLogPixelsY)) / kScreenDpi);
    for (int copy = 1; copy <= copies_; ++copy) {
        t.paintPicture(canvas_, 0, 0, width, height);
        if (!t.endDoc()) {
            error_ = t.error();
            return false;
        }
    }
    return true;
}

} // namespace lumivex
