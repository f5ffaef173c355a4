#include "slideshow/textpicturepage.h"

#include "picture/picturedraw.h"
#include "platform/vb.h"

namespace lumivex {

QImage textPictureGrid(const QImage& picture)
{
    QImage grid(kTextPictureColumns, kTextPictureRows, QImage::Format_RGB32);
    grid.fill(Qt::white);
    if (!picture.isNull())
        stretchDrawNearest(grid, grid.rect(), picture.convertToFormat(QImage::Format_RGB32));
    return grid;
}

QString cleanTextPictureText(const QString& typed)
{
    QString text = typed.isEmpty() ? QStringLiteral("LUMIVEX") : typed;
    text = text.toUpper();
    text.remove(u' ');
    return text;
}

QByteArray htmlCharacter(char32_t c)
{
    switch (c) {
    case U'<': return QByteArrayLiteral("&lt;");
    case U'>': return QByteArrayLiteral("&gt;");
    case U'&': return QByteArrayLiteral("&amp;");
    default: break;
    }
    if (c < 128)
        return QByteArray(1, char(c));
    return "&#" + QByteArray::number(quint32(c)) + ';';
}

QByteArray textPicturePageHead(const QColor& background)
{
    QByteArray head;
    head += "<html>\r\n";
    head += "<head>\r\n";
    head += "<title>Lumivex Pagemaker</title>\r\n";
    head += "\r\n";
    head += "<SCRIPT LANGUAGE=\"JavaScript\">\r\n";
    head += "<!--\r\n";
    head += "  self.moveTo(0,0)\r\n";
    head += "  self.resizeTo(screen.availWidth,screen.availHeight)\r\n";
    head += "//-->\r\n";
    head += "</SCRIPT>\r\n";
    head += "\r\n";
    head += "<body bgcolor=\"#"
            + colorToHex(background.red(), background.green(), background.blue()).toLatin1()
            + "\"><basefont size=1><pre><center>\r\n";
    return head;
}

QByteArray textPicturePageRow(const QImage& grid, int y, const std::u32string& text, std::size_t* position)
{
    // The characters as they stand in the page, worked out once per row rather than per pixel.
    QByteArray row;
    row.reserve(grid.width() * 40);
    const auto* line = reinterpret_cast<const QRgb*>(grid.constScanLine(y));
    for (int x = 0; x < grid.width(); ++x) {
        const QRgb p = line[x];
        row += "<font color=#";
        row += colorToHex(qRed(p), qGreen(p), qBlue(p)).toLatin1();
        row += '>';
        if (!text.empty()) {
            row += htmlCharacter(text[*position]);
            if (++*position >= text.size())
                *position = 0;
        }
        row += "</font>";
    }
    return row;
}

QByteArray textPicturePageTail()
{
    return QByteArrayLiteral("</pre>\r\n</body>\r\n</html>");
}

QByteArray TextPicturePage(const QImage& grid, const QString& text, const QColor& background)
{
    const QList<uint> ucs4 = text.toUcs4();
    const std::u32string chars(ucs4.begin(), ucs4.end());
    QByteArray page = textPicturePageHead(background);
    std::size_t position = 0;
    for (int y = 0; y < grid.height(); ++y) {
        page += textPicturePageRow(grid, y, chars, &position);
        page += "\r\n";
    }
    page += textPicturePageTail();
    return page;
}

} // namespace lumivex
