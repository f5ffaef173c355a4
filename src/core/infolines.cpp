#include "core/infolines.h"

#include "platform/vb.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace lumivex {

QString groupedDigits3(std::int64_t n)
{
    if (n >= 0 && n < 100)
        return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    if (n < 0 && n > -100)
        return QStringLiteral("-%1").arg(-n, 3, 10, QLatin1Char('0'));
    return groupDigits(n);
}

QString megapixelText(std::int64_t n)
{
    const QString g = groupedDigits3(n);
    if (n >= 100000 && n <= 999999)
        return QStringLiteral("0.") + g.left(2) + QStringLiteral(" Megapixel");
    if (n >= 1000000 && n <= 9999999)
        return g.left(3) + QStringLiteral(" Megapixel");
    if (n >= 10000000 && n <= 99999999)
        return g.left(4) + QStringLiteral(" Megapixel");
    return {};
}

QString shortestNumber(double v)
{
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(static_cast<qint64>(v));
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return loc.toString(v, 'g', QLocale::FloatingPointShortest);
}

QString pictureSizeLine(double width, int height)
{
    const std::int64_t n = roundHalfEven64(width * height);
    return QStringLiteral("Grootte afbeelding...: ") + shortestNumber(width) + QStringLiteral(" x ") +
           QString::number(height) + QStringLiteral(" Pixels  /  ") + megapixelText(n);
}

QString generalDate(const QDateTime& dt)
{
    const QLocale loc;
    QString timeFormat = loc.timeFormat(QLocale::LongFormat);
    // The long time format ends in the time zone; the general date shows none.
    timeFormat.remove(QLatin1Char('t'));
    timeFormat = timeFormat.trimmed();
    return loc.toString(dt.date(), QLocale::ShortFormat) + u' ' + loc.toString(dt.time(), timeFormat);
}

QString pictureDateLine(const QDateTime& modified, std::int64_t bytes)
{
    return QStringLiteral("Datum afbeelding.....: ") + generalDate(modified) + QStringLiteral("  /  ") +
           groupedDigits3(bytes) + QStringLiteral(" Bytes");
}

QString pictureFileLine(const QString& path)
{
    return QStringLiteral("Bestand...................: ") + path;
}

QString pictureCountText(int count)
{
    return QString::number(count) + QStringLiteral(" Afbeelding(en)");
}

QString pictureListText(const QString& fileName, bool showExtensions)
{
    return showExtensions ? fileName : fileName.left(std::max<qsizetype>(0, fileName.size() - 4));
}

QString listTipText(const QString& item)
{
    return u' ' + item + u' ';
}

QString screenInfoText(int dpi, double width, double height)
{
    const QStringList lines{
        QStringLiteral("Schermresolutie... : ") + QString::number(dpi) + QStringLiteral(" Dpi (Dots / Inch)"),
        QStringLiteral("Schermgrootte..... : ") + shortestNumber(width) + QStringLiteral(" x ") +
            shortestNumber(height) + QStringLiteral(" Pixels"),
        QString(42, u'-'),
        QStringLiteral("Is de Schermresolutie ongelijk als 96 Dpi,"),
        QStringLiteral("kijk dan onder Help voor het wijzigen"),
        QStringLiteral("van de Schermresolutie voor de versies"),
        QStringLiteral("Windows XP en Windows 7."),
    };
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace lumivex
