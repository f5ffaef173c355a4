#include "support/picturefixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>

#include <csignal>
#include <sys/resource.h>

namespace lumivex::test {

QByteArray makeGif(int width, int height, const std::vector<QRgb>& palette, const std::vector<int>& pixels)
{
    QByteArray g("GIF89a");
    auto put16 = [&](int v) {
        g.append(char(v & 0xFF));
        g.append(char((v >> 8) & 0xFF));
    };
    put16(width);
    put16(height);
    g.append(char(0x81));   // global colour table of 4 entries
    g.append(char(0));
    g.append(char(0));
    for (int i = 0; i < 4; ++i) {
        const QRgb c = i < static_cast<int>(palette.size()) ? palette[i] : qRgb(0, 0, 0);
        g.append(char(qRed(c)));
        g.append(char(qGreen(c)));
        g.append(char(qBlue(c)));
    }
    g.append(char(0x2C));
    put16(0);
    put16(0);
    put16(width);
    put16(height);
    g.append(char(0));
    g.append(char(2));   // LZW minimum code size
    // Every pixel code follows a clear code, so the codes stay 3 bits wide.
    QByteArray data;
    quint32 acc = 0;
    int bits = 0;
    auto code = [&](int c) {
        acc |= static_cast<quint32>(c) << bits;
        bits += 3;
        while (bits >= 8) {
            data.append(char(acc & 0xFF));
            acc >>= 8;
            bits -= 8;
        }
    };
    for (int p : pixels) {
        code(4);
        code(p);
    }
    code(5);
    if (bits > 0)
        data.append(char(acc & 0xFF));
    for (int at = 0; at < data.size(); at += 255) {
        const QByteArray part = data.mid(at, 255);
        g.append(char(part.size()));
        g.append(part);
    }
    g.append(char(0));
    g.append(char(0x3B));
    return g;
}

QByteArray encode(const QImage& img, const char* format, bool progressive)
{
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    QImageWriter w(&b, format);
    w.setQuality(90);
    w.setProgressiveScanWrite(progressive);
    w.write(img);
    return bytes;
}

QByteArray bmpHeaderOnly(int width, int height)
{
    QByteArray h(54, '\0');
    auto put32 = [&](int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            h[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    h[0] = 'B';
    h[1] = 'M';
    put32(2, 54 + 64);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<quint32>(width));
    put32(22, static_cast<quint32>(height));
    h[26] = 1;
    h[28] = 24;
    h.append(QByteArray(64, '\x7f'));
    return h;
}

QByteArray withJpegSize(QByteArray jpeg, int width, int height)
{
    for (int i = 2; i + 9 < jpeg.size(); ++i) {
        if (static_cast<quint8>(jpeg[i]) == 0xFF && (static_cast<quint8>(jpeg[i + 1]) == 0xC0 ||
                                                     static_cast<quint8>(jpeg[i + 1]) == 0xC2)) {
            jpeg[i + 5] = char((height >> 8) & 0xFF);
            jpeg[i + 6] = char(height & 0xFF);
            jpeg[i + 7] = char((width >> 8) & 0xFF);
            jpeg[i + 8] = char(width & 0xFF);
            break;
        }
    }
    return jpeg;
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QImage patternImage(int width, int height)
{
    QImage img(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgb((x * 37 + y * 11) & 0xFF, (x * 5 + y * 71) & 0xFF, (x * y + 13) & 0xFF);
    }
    return img;
}

bool withFileSizeLimit(std::uint64_t bytes, const std::function<void()>& work)
{
    rlimit saved{};
    if (getrlimit(RLIMIT_FSIZE, &saved) != 0)
        return false;
    rlimit small = saved;
    small.rlim_cur = static_cast<rlim_t>(bytes);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) {
        std::signal(SIGXFSZ, oldHandler);
        return false;
    }
    work();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    return true;
}

} // namespace lumivex::test
