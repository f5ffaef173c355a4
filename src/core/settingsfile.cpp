#include "core/settingsfile.h"

#include "platform/files.h"

#include <QFile>
#include <charconv>
#include <optional>

namespace lumivex::settingsfile {
namespace {

// Files above this size are not settings files: they are taken as damaged, never read whole.
constexpr qint64 kMaxFileSize = 64 * 1024;

QByteArray quoted(const QString& s)
{
    QByteArray t = s.toUtf8();
    t.replace("\"", "\"\"");
    return "\"" + t + "\"";
}

// Reads items the way they were written: an item ends at a comma or at the end of its line,
// a quoted text runs to its closing quote (a doubled quote stands for one quote).
class Reader {
public:
    explicit Reader(const QByteArray& b) : b_(b) {}

    std::optional<QString> text()
    {
        skipBlanks();
        if (pos_ >= b_.size())
            return std::nullopt;
        QByteArray out;
        if (b_[pos_] == '"') {
            ++pos_;
            for (;;) {
                if (pos_ >= b_.size())
                    return std::nullopt;             // no closing quote: cut short
                const char c = b_[pos_++];
                if (c == '"') {
                    if (pos_ < b_.size() && b_[pos_] == '"') {
                        out += '"';
                        ++pos_;
                        continue;
                    }
                    break;
                }
                if (c == '\r' || c == '\n')
                    return std::nullopt;             // a text never spans lines
                out += c;
            }
            if (!endItem())
                return std::nullopt;
        } else {
            while (pos_ < b_.size() && b_[pos_] != ',' && b_[pos_] != '\r' && b_[pos_] != '\n')
                out += b_[pos_++];
            endItem();
            out = out.trimmed();
        }
        return QString::fromUtf8(out);
    }

    std::optional<long long> number()
    {
        auto t = rawItem();
        if (!t)
            return std::nullopt;
        long long v = 0;
        const char* first = t->constData();
        const char* last = first + t->size();
        if (first != last && *first == '+')
            ++first;
        auto [p, ec] = std::from_chars(first, last, v);
        if (ec != std::errc() || p != last || first == last)
            return std::nullopt;
        return v;
    }

    std::optional<bool> boolean()
    {
        auto t = rawItem();
        if (!t)
            return std::nullopt;
        if (*t == "#TRUE#")
            return true;
        if (*t == "#FALSE#")
            return false;
        return std::nullopt;
    }

private:
    void skipBlanks()
    {
        // Blanks and line ends between items.
        while (pos_ < b_.size() && (b_[pos_] == ' ' || b_[pos_] == '\t' || b_[pos_] == '\r' || b_[pos_] == '\n'))
            ++pos_;
    }

    // After an item: blanks, then a comma or a line end (or the end of the file).
    bool endItem()
    {
        while (pos_ < b_.size() && (b_[pos_] == ' ' || b_[pos_] == '\t'))
            ++pos_;
        if (pos_ >= b_.size())
            return true;
        if (b_[pos_] == ',') {
            ++pos_;
            return true;
        }
        return b_[pos_] == '\r' || b_[pos_] == '\n';
    }

    std::optional<QByteArray> rawItem()
    {
        skipBlanks();
        if (pos_ >= b_.size())
            return std::nullopt;
        QByteArray out;
        while (pos_ < b_.size() && b_[pos_] != ',' && b_[pos_] != '\r' && b_[pos_] != '\n')
            out += b_[pos_++];
        endItem();
        return out.trimmed();
    }

    const QByteArray& b_;
    qsizetype pos_ = 0;
};

} // namespace

QByteArray serialize(const Algemeen& a)
{
    QByteArray out;
    out += quoted(QString::fromLatin1(kHeader1)) + "\r\n";
    out += quoted(QString::fromLatin1(kHeader2)) + "\r\n";
    out += QByteArray::number(a.BackgroundRed) + "," + QByteArray::number(a.BackgroundGreen) + "," +
           QByteArray::number(a.BackgroundBlue) + "\r\n";
    out += quoted(a.OutputFolder) + "\r\n";
    out += quoted(a.CalendarCaption) + "\r\n";
    out += QByteArray::number(a.SlidePauseSeconds) + "\r\n";
    out += QByteArray(a.ShowExtensions ? "#TRUE#" : "#FALSE#") + "\r\n";
    return out;
}

bool parse(const QByteArray& bytes, Algemeen& a)
{
    Reader r(bytes);
    if (!r.text() || !r.text())
        return false;
    // Red and green are 16-bit whole numbers, blue and the pause bytes; the colour parts
    // must also lie in 0..255 to make a colour.
    auto red = r.number();
    if (!red || *red < 0 || *red > 255)
        return false;
    a.BackgroundRed = static_cast<int>(*red);
    auto green = r.number();
    if (!green || *green < 0 || *green > 255)
        return false;
    a.BackgroundGreen = static_cast<int>(*green);
    auto blue = r.number();
    if (!blue || *blue < 0 || *blue > 255)
        return false;
    a.BackgroundBlue = static_cast<int>(*blue);
    auto folder = r.text();
    if (!folder)
        return false;
    a.OutputFolder = *folder;
    auto caption = r.text();
    if (!caption)
        return false;
    a.CalendarCaption = *caption;
    auto pause = r.number();
    if (!pause || *pause < 0 || *pause > 255)
        return false;
    a.SlidePauseSeconds = static_cast<int>(*pause);
    auto ext = r.boolean();
    if (!ext)
        return false;
    a.ShowExtensions = *ext;
    return true;
}

LoadOutcome loadFile(const QString& path, Algemeen& a)
{
    QFile f;
    switch (openRegularFile(path, f)) {
    case OpenResult::Opened:
        break;
    case OpenResult::Missing:
        save(path, a);
        return LoadOutcome::Rewritten;
    case OpenResult::NotAFile:
    case OpenResult::Unreadable:
        return LoadOutcome::Kept;
    }
    bool ok = false;
    if (f.size() <= kMaxFileSize) {
        const QByteArray bytes = f.read(kMaxFileSize + 1);
        ok = bytes.size() <= kMaxFileSize && parse(bytes, a);
    }
    f.close();
    if (ok)
        return LoadOutcome::Read;
    save(path, a);
    return LoadOutcome::Rewritten;
}

bool load(const QString& path, Algemeen& a)
{
    return loadFile(path, a) == LoadOutcome::Read;
}

QString keptMessage(const QString& path)
{
    return QStringLiteral("Het instellingenbestand kan niet worden gelezen:\n%1\n"
                          "Lumivex gebruikt de standaardinstellingen en laat het bestand zoals het is; "
                          "wijzigingen van de instellingen worden niet bewaard.")
        .arg(path);
}

bool fitsOnOneLine(const QString& text)
{
    return !text.contains(u'\r') && !text.contains(u'\n');
}

bool save(const QString& path, const Algemeen& a)
{
    return writeFileAtomically(path, serialize(a));
}

} // namespace lumivex::settingsfile
