#pragma once
// Small picture files made in the tests: GIFs written by hand, pictures cut short, headers that
// claim more than they hold; and a disk that fills up while one is written.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace lumivex::test {

// A GIF of the picture's pixels (at most 4 colours, taken from the palette given).
QByteArray makeGif(int width, int height, const std::vector<QRgb>& palette, const std::vector<int>& pixels);

// The bytes of a picture saved in a format ("BMP", "PNG", "JPEG"); JPEG at quality 90, with
// progressive scans when asked.
QByteArray encode(const QImage& img, const char* format, bool progressive = false);

// A BMP header (and a few bytes) that claims width x height pixels of 24 bits.
QByteArray bmpHeaderOnly(int width, int height);

// The JPEG with the size in its frame header replaced.
QByteArray withJpegSize(QByteArray jpeg, int width, int height);

bool writeBytes(const QString& path, const QByteArray& bytes);
QByteArray readBytes(const QString& path);

// A picture of exactly known colours: every pixel differs from its neighbours.
QImage patternImage(int width, int height);

// Runs `work` as on a full disk: the file system refuses every byte of a file past `bytes` (the
// process's file size limit, with the signal it raises ignored).  The limit and the signal are
// restored afterwards.  False, without running `work`, when the limit cannot be lowered.
bool withFileSizeLimit(std::uint64_t bytes, const std::function<void()>& work);

} // namespace lumivex::test
