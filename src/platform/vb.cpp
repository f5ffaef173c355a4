#include "platform/vb.h"

#include <QLocale>

namespace lumivex {

double val(const QString& text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    double sign = 1.0;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            sign = -1.0;
        ++i;
    }
    double whole = 0.0;
    bool any = false;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        whole = whole * 10.0 + (text[i].unicode() - u'0');
        ++i;
        any = true;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        double scale = 0.1;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            whole += (text[i].unicode() - u'0') * scale;
            scale /= 10.0;
            ++i;
            any = true;
        }
    }
    return any ? sign * whole : 0.0;
}

QString colorToHex(int red, int green, int blue)
{
    auto part = [](int v) {
        QString s = QString::number(static_cast<unsigned>(v), 16).toUpper();
        if (s.size() < 2)
            s.prepend(u'0');
        return s;
    };
    return part(red) + part(green) + part(blue);
}

QString groupDigits(std::int64_t n)
{
    QLocale loc;
    loc.setNumberOptions(QLocale::DefaultNumberOptions);
    return loc.toString(static_cast<qlonglong>(n));
}

} // namespace lumivex
