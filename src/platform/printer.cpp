#include "platform/printer.h"

#include "platform/files.h"
#include "platform/vb.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

namespace lumivex {

// ---- paper ------------------------------------------------------------------------------

QSizeF paperMillimetres(const PageSetup& setup)
{
    switch (setup.paperSize) {
    case kPaperA3: return {297, 420};
    case kPaperA5: return {148, 210};
    case kPaperUser:
        if (setup.customMm.width() > 0 && setup.customMm.height() > 0)
            return setup.customMm;
        return {210, 297};
    default: return {210, 297};
    }
}

namespace {

QPageSize pageSizeOf(const PageSetup& setup)
{
    switch (setup.paperSize) {
    case kPaperA3: return QPageSize(QPageSize::A3);
    case kPaperA4: return QPageSize(QPageSize::A4);
    case kPaperA5: return QPageSize(QPageSize::A5);
    case kPaperUser: return QPageSize(paperMillimetres(setup), QPageSize::Millimeter);
    default: return QPageSize();
    }
}

QSizeF paperPixels(const PageSetup& setup, int dpi)
{
    QSizeF mm = paperMillimetres(setup);
    if (setup.orientation == kOrientationLandscape)
        mm.transpose();
    return {mm.width() / 25.4 * dpi, mm.height() / 25.4 * dpi};
}

QFont fontOf(const QString& name, float points, bool bold, bool italic)
{
    QFont f(name);
    f.setPointSizeF(points > 0 ? points : 1);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// Font metrics at 1440 dots an inch: one dot is one twip.
QFontMetricsF twipMetrics(const QFont& font)
{
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(56693);   // 1440 dpi
        img.setDotsPerMeterY(56693);
        return img;
    }();
    return QFontMetricsF(font, &device);
}

// ---- the system's printers -----------------------------------------------------------------

class QueueSink final : public PrintSink {
public:
    explicit QueueSink(QPrinterInfo info) : info_(std::move(info)) {}

    void apply(QPrinter& printer, const PageSetup& setup) const
    {
        printer.setFullPage(false);
        const QPageSize size = pageSizeOf(setup);
        if (size.isValid())
            printer.setPageSize(size);
        printer.setPageOrientation(setup.orientation == kOrientationLandscape ? QPageLayout::Landscape
                                                                              : QPageLayout::Portrait);
        // Colour on every job, unless the printer prints only grey: left to the queue, a queue
        // without a printer description (a raw or driverless queue) prints grey.
        if (!printsOnlyGrey())
            printer.setColorMode(QPrinter::Color);
    }

    // What Qt knows of a queue comes from its printer description.  A queue without one lists no
    // paper and only grey, which is then no answer of the printer.
    bool printsOnlyGrey() const
    {
        return !info_.supportedColorModes().contains(QPrinter::Color) && !info_.supportedPageSizes().isEmpty();
    }

    PageGeometry geometry(const PageSetup& setup) const override
    {
        QPrinter printer(info_, QPrinter::HighResolution);
        apply(printer, setup);
        PageGeometry g;
        g.dpi = printer.resolution();
        g.paper = printer.paperRect(QPrinter::DevicePixel).size();
        g.printable = printer.pageRect(QPrinter::DevicePixel);
        return g;
    }

    bool submit(const PrintDocument& doc, QString* error) override
    {
        QPrinter printer(info_, QPrinter::HighResolution);
        apply(printer, doc.setup);
        printer.setDocName(doc.title);
        printer.setCreator(QStringLiteral("Lumivex"));
        QPainter painter;
        if (!painter.begin(&printer)) {
            if (error)
                *error = QStringLiteral("De printer \"%1\" kan niet beginnen met afdrukken.").arg(info_.printerName());
            return false;
        }
        bool ok = true;
        for (size_t i = 0; i < doc.pages.size() && ok; ++i) {
            if (i > 0)
                ok = printer.newPage();
            if (ok)
                renderPrintPage(painter, doc.pages[i], printer.resolution());
        }
        ok = painter.end() && ok && printer.printerState() != QPrinter::Error;
        if (!ok && error)
            *error = QStringLiteral("De printer \"%1\" meldt een fout.").arg(info_.printerName());
        return ok;
    }

private:
    QPrinterInfo info_;
};

class SystemPrinters final : public PrinterSystem {
public:
    QStringList deviceNames() const override { return QPrinterInfo::availablePrinterNames(); }
    QString defaultName() const override { return QPrinterInfo::defaultPrinterName(); }
    std::unique_ptr<PrintSink> sinkFor(const QString& deviceName) override
    {
        return makeQueueSink(deviceName);
    }
};

PrinterSystem* g_system = nullptr;
QString g_current;

// ---- PDF files --------------------------------------------------------------------------------

constexpr int kPdfDpi = 1200;

class PdfFileSink final : public PrintSink {
public:
    explicit PdfFileSink(QString path) : path_(std::move(path)) {}

    PageGeometry geometry(const PageSetup& setup) const override
    {
        PageGeometry g;
        g.dpi = kPdfDpi;
        g.paper = paperPixels(setup, kPdfDpi);
        g.printable = QRectF(QPointF(0, 0), g.paper);
        return g;
    }

    bool submit(const PrintDocument& doc, QString* error) override
    {
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter writer(&buffer);
            writer.setResolution(kPdfDpi);
            writer.setTitle(doc.title);
            writer.setCreator(QStringLiteral("Lumivex"));
            PageSetup upright = doc.setup;
            const QPageSize size(paperMillimetres(upright), QPageSize::Millimeter);
            writer.setPageLayout(QPageLayout(size,
                                             doc.setup.orientation == kOrientationLandscape ? QPageLayout::Landscape
                                                                                            : QPageLayout::Portrait,
                                             QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
            QPainter painter;
            if (!painter.begin(&writer)) {
                if (error)
                    *error = QStringLiteral("Het Pdf-bestand kan niet worden opgebouwd.");
                return false;
            }
            for (size_t i = 0; i < doc.pages.size(); ++i) {
                if (i > 0)
                    writer.newPage();
                renderPrintPage(painter, doc.pages[i], kPdfDpi);
            }
            painter.end();
        }
        QString why;
        if (!writeFileAtomically(path_, bytes, &why)) {
            if (error)
                *error = QStringLiteral("Het Pdf-bestand \"%1\" kan niet worden geschreven. %2").arg(path_, why);
            return false;
        }
        return true;
    }

private:
    QString path_;
};

// ---- the recorder -----------------------------------------------------------------------------

class RecorderSink final : public PrintSink {
public:
    RecorderSink(PrintRecorder& r, QString name) : r_(r), name_(std::move(name)) {}
    PageGeometry geometry(const PageSetup& setup) const override { return r_.geometryFor(setup); }
    bool submit(const PrintDocument& doc, QString* error) override
    {
        if (r_.failSubmit) {
            if (error)
                *error = QStringLiteral("De printer \"%1\" meldt een fout.").arg(name_);
            return false;
        }
        r_.documents.push_back(doc);
        return true;
    }

private:
    PrintRecorder& r_;
    QString name_;
};

} // namespace

std::unique_ptr<PrintSink> makeQueueSink(const QString& deviceName)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(deviceName);
    if (info.isNull())
        return nullptr;
    return std::make_unique<QueueSink>(info);
}

std::unique_ptr<PrintSink> makePdfFileSink(const QString& path)
{
    return std::make_unique<PdfFileSink>(path);
}

PrinterSystem& printerSystem()
{
    static SystemPrinters system;
    return g_system ? *g_system : system;
}

void setPrinterSystem(PrinterSystem* s)
{
    g_system = s;
}

QStringList Printers::deviceNames()
{
    return printerSystem().deviceNames();
}

QString Printers::defaultPrinter()
{
    return printerSystem().defaultName();
}

QString Printers::current()
{
    if (!g_current.isEmpty() && printerSystem().deviceNames().contains(g_current))
        return g_current;
    const QString d = printerSystem().defaultName();
    if (!d.isEmpty())
        return d;
    // No default set: the first printer the system lists, as any program would offer.
    const QStringList names = printerSystem().deviceNames();
    return names.isEmpty() ? QString() : names.front();
}

bool Printers::makeCurrent(const QString& deviceName)
{
    for (const QString& n : printerSystem().deviceNames()) {
        if (n == deviceName) {
            g_current = n;
            return true;
        }
    }
    return false;
}

void Printers::resetCurrent()
{
    g_current.clear();
}

QString noPrinterMessage()
{
    return QStringLiteral("Er is geen printer geïnstalleerd. Installeer een printer en probeer het opnieuw.");
}

// ---- the printer object ---------------------------------------------------------------------------

PrintTarget::PrintTarget() = default;

PrintTarget::PrintTarget(std::unique_ptr<PrintSink> sink) : ownSink_(std::move(sink)) {}

PrintTarget::~PrintTarget() = default;

void PrintTarget::setOrientation(int orientation)
{
    if (orientation == kOrientationPortrait || orientation == kOrientationLandscape)
        setup_.orientation = orientation;
}

void PrintTarget::setPaperSize(int code)
{
    if (code == kPaperA3 || code == kPaperA4 || code == kPaperA5 || code == kPaperUser ||
        code == kPaperPrinterDefault)
        setup_.paperSize = code;
}

void PrintTarget::setPaperMm(float width, float height)
{
    setup_.customMm = QSizeF(width, height);
}

void PrintTarget::setScaleMode(int mode)
{
    if (mode == kScaleTwips || mode == kScalePixels)
        scaleMode_ = mode;
}

PrintSink* PrintTarget::sink() const
{
    if (ownSink_)
        return ownSink_.get();
    if (open_)
        return printerSink_.get();
    const QString name = Printers::current();
    printerSink_ = name.isEmpty() ? nullptr : printerSystem().sinkFor(name);
    return printerSink_.get();
}

QString PrintTarget::deviceName() const
{
    return ownSink_ ? QString() : Printers::current();
}

PageGeometry PrintTarget::geometry() const
{
    if (open_ && !failed())
        return doc_.geometry;
    PrintSink* s = sink();
    if (!s) {
        PageGeometry g;
        g.paper = paperPixels(setup_, g.dpi);
        g.printable = QRectF(QPointF(0, 0), g.paper);
        return g;
    }
    return s->geometry(setup_);
}

int PrintTarget::deviceCaps(int index) const
{
    const PageGeometry g = geometry();
    switch (index) {
    case kCapLogPixelsX:
    case kCapLogPixelsY: return g.dpi;
    case kCapPhysicalWidth: return static_cast<int>(std::lround(g.paper.width()));
    case kCapPhysicalHeight: return static_cast<int>(std::lround(g.paper.height()));
    case kCapPhysicalOffsetX: return static_cast<int>(std::lround(g.printable.left()));
    case kCapPhysicalOffsetY: return static_cast<int>(std::lround(g.printable.top()));
    default: return 0;
    }
}

double PrintTarget::scaleWidth() const
{
    const PageGeometry g = geometry();
    return scaleMode_ == kScalePixels ? g.printable.width() : g.printable.width() * 1440.0 / g.dpi;
}

double PrintTarget::scaleHeight() const
{
    const PageGeometry g = geometry();
    return scaleMode_ == kScalePixels ? g.printable.height() : g.printable.height() * 1440.0 / g.dpi;
}

double PrintTarget::toTwips(double v) const
{
    if (scaleMode_ != kScalePixels)
        return v;
    return v * 1440.0 / geometry().dpi;
}

double PrintTarget::fromTwips(double v) const
{
    if (scaleMode_ != kScalePixels)
        return v;
    return v * geometry().dpi / 1440.0;
}

bool PrintTarget::ensureDocument()
{
    if (open_)
        return !failed();
    error_.clear();
    doc_ = PrintDocument();
    doc_.pages.emplace_back();
    PrintSink* s = sink();
    open_ = true;
    if (!s) {
        error_ = ownSink_ || Printers::current().isEmpty()
                     ? noPrinterMessage()
                     : QStringLiteral("De printer \"%1\" is niet beschikbaar.").arg(Printers::current());
        return false;
    }
    doc_.printer = deviceName();
    doc_.title = title_;
    doc_.setup = setup_;
    doc_.geometry = s->geometry(setup_);
    return true;
}

PrintPage& PrintTarget::page()
{
    return doc_.pages.back();
}

int PrintTarget::pageCount() const
{
    if (!open_)
        return 0;
    int n = 0;
    for (const PrintPage& p : doc_.pages)
        n += p.items.empty() ? 0 : 1;
    return n;
}

double PrintTarget::textHeight(const QString& text) const
{
    const QFontMetricsF fm = twipMetrics(fontOf(fontName_, fontSize_, bold_, italic_));
    (void)text;
    return fromTwips(fm.height());
}

double PrintTarget::textWidth(const QString& text) const
{
    const QFontMetricsF fm = twipMetrics(fontOf(fontName_, fontSize_, bold_, italic_));
    return fromTwips(fm.horizontalAdvance(text));
}

QString PrintTarget::numberForm(double value)
{
    QString digits;
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        digits = QString::number(static_cast<long long>(value));
    else
        digits = QString::number(value, 'g', 15);
    if (digits.startsWith(QLatin1String("0.")))
        digits.remove(0, 1);
    else if (digits.startsWith(QLatin1String("-0.")))
        digits.remove(1, 1);
    return (value < 0 ? QString() : QStringLiteral(" ")) + digits + u' ';
}

void PrintTarget::print(const QString& text, bool newLine)
{
    if (!ensureDocument())
        return;
    if (!text.isEmpty()) {
        PrintItem it;
        it.kind = PrintItem::Kind::Text;
        it.left = static_cast<float>(toTwips(currentX_));
        it.top = static_cast<float>(toTwips(currentY_));
        it.text = text;
        it.fontName = fontName_;
        it.fontSize = fontSize_;
        it.bold = bold_;
        it.italic = italic_;
        it.color = foreColor_;
        page().items.push_back(std::move(it));
    }
    if (newLine) {
        currentX_ = 0;
        currentY_ += textHeight();
    } else {
        currentX_ += textWidth(text);
    }
}

void PrintTarget::printNumber(double value, bool newLine)
{
    print(numberForm(value), newLine);
}

void PrintTarget::line(double x1, double y1, double x2, double y2, int color)
{
    if (!ensureDocument())
        return;
    PrintItem it;
    it.kind = PrintItem::Kind::Line;
    it.left = static_cast<float>(toTwips(x1));
    it.top = static_cast<float>(toTwips(y1));
    it.x2 = static_cast<float>(toTwips(x2));
    it.y2 = static_cast<float>(toTwips(y2));
    it.color = color < 0 ? foreColor_ : color;
    page().items.push_back(std::move(it));
    currentX_ = x2;
    currentY_ = y2;
}

void PrintTarget::paintPicture(const QImage& picture, float left, float top, float width, float height,
                               QRectF source)
{
    if (!ensureDocument())
        return;
    if (picture.isNull()) {
        error_ = QStringLiteral("Er is geen afbeelding om af te drukken.");
        return;
    }
    PrintItem it;
    it.kind = PrintItem::Kind::Picture;
    it.left = static_cast<float>(toTwips(left));
    it.top = static_cast<float>(toTwips(top));
    it.width = static_cast<float>(toTwips(width));
    it.height = static_cast<float>(toTwips(height));
    it.image = picture;
    it.source = source.isEmpty() ? QRectF(picture.rect()) : source;
    page().items.push_back(std::move(it));
}

void PrintTarget::newPage()
{
    if (!ensureDocument())
        return;
    if (!page().items.empty())
        doc_.pages.emplace_back();
    currentX_ = 0;
    currentY_ = 0;
}

void PrintTarget::reset()
{
    open_ = false;
    printerSink_.reset();
    doc_ = PrintDocument();
    currentX_ = 0;
    currentY_ = 0;
}

bool PrintTarget::endDoc()
{
    if (!open_)
        return true;
    if (failed()) {
        reset();
        return false;
    }
    while (!doc_.pages.empty() && doc_.pages.back().items.empty())
        doc_.pages.pop_back();
    if (doc_.pages.empty()) {
        reset();
        return true;
    }
    PrintSink* s = sink();
    QString why;
    const bool ok = s && s->submit(doc_, &why);
    reset();
    if (!ok)
        error_ = why.isEmpty() ? noPrinterMessage() : why;
    return ok;
}

void PrintTarget::killDoc()
{
    reset();
    error_.clear();
}

PrintTarget& printer()
{
    static PrintTarget target;
    return target;
}

// ---- drawing a recorded page ----------------------------------------------------------------------

void renderPrintPage(QPainter& painter, const PrintPage& page, int dpi)
{
    const double k = dpi / 1440.0;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const PrintItem& it : page.items) {
        // A typed margin can make a position infinite; such a drawing cannot be placed.
        if (!std::isfinite(it.left) || !std::isfinite(it.top) || !std::isfinite(it.width) ||
            !std::isfinite(it.height) || !std::isfinite(it.x2) || !std::isfinite(it.y2))
            continue;
        switch (it.kind) {
        case PrintItem::Kind::Picture: {
            const QRectF target(it.left * k, it.top * k, it.width * k, it.height * k);
            painter.drawImage(target, it.image, it.source);
            break;
        }
        case PrintItem::Kind::Text: {
            QFont f = fontOf(it.fontName, it.fontSize, it.bold, it.italic);
            painter.setFont(f);
            painter.setPen(QColor(vbColorToRgb(it.color)));
            const QFontMetricsF fm(painter.font(), painter.device());
            painter.drawText(QPointF(it.left * k, it.top * k + fm.ascent()), it.text);
            break;
        }
        case PrintItem::Kind::Line: {
            // The printer's own thin pen: a three-hundredth of an inch.
            QPen pen(QColor(vbColorToRgb(it.color)));
            pen.setWidthF(dpi / 300.0);
            pen.setCapStyle(Qt::SquareCap);
            painter.setPen(pen);
            painter.drawLine(QPointF(it.left * k, it.top * k), QPointF(it.x2 * k, it.y2 * k));
            break;
        }
        }
    }
    painter.restore();
}

// ---- the recorder -----------------------------------------------------------------------------

PrintRecorder::PrintRecorder()
{
    setPrinterSystem(this);
    Printers::resetCurrent();
}

PrintRecorder::~PrintRecorder()
{
    Printers::resetCurrent();
    setPrinterSystem(nullptr);
}

std::unique_ptr<PrintSink> PrintRecorder::sinkFor(const QString& deviceName)
{
    if (!names.contains(deviceName))
        return nullptr;
    return std::make_unique<RecorderSink>(*this, deviceName);
}

PageGeometry PrintRecorder::geometryFor(const PageSetup& setup) const
{
    PageGeometry g;
    g.dpi = dpi;
    g.paper = paperPixels(setup, dpi);
    g.printable = QRectF(edge, edge, g.paper.width() - 2 * edge, g.paper.height() - 2 * edge);
    return g;
}

} // namespace lumivex
