#include "slideshow/listscript.h"

#include "platform/files.h"

#include <QFileInfo>

namespace lumivex {

QByteArray javaScriptStringBody(const QByteArray& utf8)
{
    const QString text = QString::fromUtf8(utf8);
    QByteArray out;
    out.reserve(utf8.size() + utf8.size() / 8);
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        switch (u) {
        case u'\\': out += "\\\\"; break;
        case u'"': out += "\\\""; break;
        case u'\r': out += "\\r"; break;
        case u'\n': out += "\\n"; break;
        default:
            if (u >= 0x20 && u <= 0x7E) {
                out += static_cast<char>(u);
            } else {
                static const char hex[] = "0123456789ABCDEF";
                out += "\\u";
                for (int shift = 12; shift >= 0; shift -= 4)
                    out += hex[(u >> shift) & 0xF];
            }
        }
    }
    return out;
}

QByteArray listScript(const QString& listName, const QByteArray& listText)
{
    return "lumivexList(\"" + javaScriptStringBody(listName.toUtf8()) + "\", \"" + javaScriptStringBody(listText) +
           "\");\r\n";
}

bool writeListScript(const QString& listPath, const QByteArray& listText, QString* error)
{
    return writeFileAtomically(listPath + QStringLiteral(".js"), listScript(QFileInfo(listPath).fileName(), listText),
                               error);
}

} // namespace lumivex
