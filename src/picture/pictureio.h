#pragma once
// Reading and writing picture files.
//
// loadPicture is the one picture loader of the program: it reads BMP, JPEG, GIF and PNG files,
// recognised by their content (the start pictures end in .img, a PNG may be named .jpg), and
// refuses files that are not pictures, that are cut short, or that are larger than the picture
// reader may allocate, with a Dutch text that says why.  Nothing it is handed is changed on a
// failure: callers keep their old picture.
//
// Saving goes through a temporary file that replaces the old one only when it is complete, so a
// failed save never leaves a half-written file in place of an existing one.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace lumivex {

// The format of a picture by its first bytes: "bmp", "jpeg", "gif", "png", or empty.
QByteArray pictureFormatOf(const QByteArray& head);

// What a picture file's header tells: its format ("bmp", "jpeg", "gif", "png", empty for no
// picture) and the size it claims (invalid when it tells none), as every read checks them
// before decoding.  Reads the header only; anything but a regular file tells nothing.
struct PictureHeader {
    QByteArray format;
    QSize size;
};
PictureHeader readPictureHeader(const QString& path);

// The most pixels a picture may have: the picture reader's allocation limit at 4 bytes a pixel.
std::int64_t maxPicturePixels();

struct PictureLoad {
    QImage image;    // as decoded (may have an alpha channel); null on failure
    QSize fullSize;  // the picture's own size (larger than image's when read reduced)
    QString error;   // Dutch text for the user; empty on success
    bool ok() const { return error.isEmpty(); }
};

// Reads a picture file whole.
PictureLoad loadPicture(const QString& path);

// Memory that one picture after the other is made in (a batch worker's), so a series of
// pictures of one size pays for its memory once.
class PictureBuffer {
public:
    // A picture of the size and format over this memory, which grows when it is too small; its
    // pixels are whatever was there.  It is valid until the next call.  Null when the memory
    // cannot be had.
    QImage image(QSize size, QImage::Format format);

private:
    std::unique_ptr<uchar[]> memory_;
    std::size_t bytes_ = 0;
};

// Reads a picture file whole as loadPicture does, a JPEG decoded into the buffer's memory: the
// picture is then valid until the buffer's next use.  Every pixel is what loadPicture gives.
PictureLoad loadPicture(const QString& path, PictureBuffer& buffer);

// Reads a picture file with the same checks as loadPicture, for a use that shows it at most
// `atLeast` large: a JPEG is decoded at 1/8, 1/4 or 1/2 of its size while decoding, the
// smallest of these that still covers `atLeast` in both directions; a smaller JPEG, any other
// picture, and every picture for an empty `atLeast`, are read whole.
PictureLoad loadPictureReduced(const QString& path, QSize atLeast);

// The picture of a file at its own size, drawn onto the background colour (a colour value
// red + 256*green + 65536*blue) in Format_RGB32: transparent parts show that colour.  A null
// picture when the file cannot be loaded; the reason then goes to *error.
QImage LoadPictureScaled(const QString& file, int backgroundColor, QString* error = nullptr);

// Why a save failed: the number shown in the message.
enum SaveError : int {
    kSaveOk = 0,
    kSaveCannotCreate = 1,   // the file cannot be created (missing or read-only folder, bad name)
    kSaveCannotEncode = 2,   // the picture cannot be written in this format (empty, too large)
    kSaveWriteFailed = 3,    // writing or finishing the file failed (disk full)
    kSaveNameTooLong = 4,    // the name is longer than the file system allows
    kSaveNotAFile = 5,       // a symbolic link, folder or device stands where the file goes
};

// Writes the picture as a JPEG file of the quality (0..100), or as a 24-bit BMP file.
// An existing file of that name is replaced only by a complete new file.  The result is the
// SaveError; *detail gets the system's own reason when there is one.
int writeJpeg(const QImage& picture, const QString& file, int quality, QString* detail = nullptr);
int writeBmp(const QImage& picture, const QString& file, QString* detail = nullptr);
// The same with the picture stretched to the size (nearest neighbour, no smoothing, as
// stretchDrawNearest) while it is written, a band of rows at a time: a save at the largest
// size holds no copy of the whole result.
int writeJpegScaled(const QImage& picture, QSize size, const QString& file, int quality, QString* detail = nullptr);
int writeBmpScaled(const QImage& picture, QSize size, const QString& file, QString* detail = nullptr);

// The bytes writeJpeg or writeBmp would write for the picture, made in memory; empty with the
// SaveError in *error when the picture cannot be written in the format.
QByteArray encodeJpeg(const QImage& picture, int quality, int* error);
QByteArray encodeBmp(const QImage& picture, int* error);
// The bytes writeJpegScaled would write, made in memory; the reason of a refusal in *detail.
QByteArray encodeJpegScaled(const QImage& picture, QSize size, int quality, int* error, QString* detail = nullptr);
// Writes such bytes as the file, as writeJpeg and writeBmp do: the same results, the same care.
int writePictureBytes(const QByteArray& bytes, const QString& file, QString* detail = nullptr);

// The messages of a failed save: "Fout bij opslaan JPG-bestand. GDI+ Error:" and the number
// (the text the program has always shown), and the BMP twin.
QString jpegSaveErrorText(int error);
QString bmpSaveErrorText(int error);
// The whole message of a failed save: the line above and a line that says what went wrong
// (with the system's reason `detail` when there is one).
QString saveErrorMessage(bool jpeg, int error, const QString& file, const QString& detail = {});

// Settings that every Lumivex program needs before it reads a picture (the picture reader's
// allocation limit, among them).
void initPictureReading();

} // namespace lumivex
