#pragma once
// The work of Resize without its window: which pictures of a folder it takes, the size and the
// name of each new picture, and the run that scales and saves them beside their sources.
//
// A run never replaces a file: a new name that is taken leaves its picture out.  A source is
// deleted only when that was confirmed at the start and is still asked for, and only after its
// copy has been written, read back with the right size and made durable.  Everything a run
// leaves out is reported by name, with its original untouched.
#include "picture/pictureio.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

namespace lumivex::resize {

inline constexpr int kMaxPicturesPerRun = 999;
inline constexpr int kMaxSide = 30000;   // pixels; larger sizes are refused
inline constexpr int kJpegQuality = 90;
inline constexpr const char* kPicturePatterns = "*.bmp;*.jpg;*.gif";

// The settings the window's controls hold; a run reads them again before every picture.
struct ResizeSettings {
    bool toSize = false;             // "Naar afmeting"; otherwise "In procenten"
    QString widthText = QStringLiteral("1200");
    QString heightText = QStringLiteral("900");
    QString percentText = QStringLiteral("50");
    bool jpeg = true;                // "Jpg image"; otherwise "Bmp image"
    bool deleteOriginals = false;    // "Orginele foto's verwijderen" as it is ticked now
};

// The pictures of a folder that Resize lists: the regular files matching kPicturePatterns,
// sorted by name without regard to case; hidden files and system entries are left out.
QStringList resizablePictures(const QString& folder);

// A picture's name as the list shows it: the file name less its last four characters.
QString listName(const QString& file);

// The new file name of the index-th picture: three digits, "-", the list name and ".jpg" or
// ".bmp" ("000-photo.jpg" for the first photo.gif).
QString resizedName(int index, const QString& file, bool jpeg);

// The size of the new picture: the typed width and height, or the picture's size in twips
// divided by 100 / percentage (held in single precision), back in pixels with halves to even.
// Nothing when a side comes out below 1 or above kMaxSide.
std::optional<QSize> targetSize(QSize source, const ResizeSettings& settings);

// Why settings cannot start a run (no number, or a size out of range), for the user; empty
// when they can.
QString settingsProblem(const ResizeSettings& settings);

// The whole picture stretched to the size, nearest neighbour, in the working format.  A null
// image when the memory cannot be had.
QImage scaleNearest(const QImage& source, QSize size);
// The same made in the buffer's memory (valid until its next use).
QImage scaleNearest(const QImage& source, QSize size, PictureBuffer& memory);
// The same made in the picture's own memory, for a size not larger than the picture in either
// direction: the result's rows lie where the picture's were (valid while that memory is),
// and the picture's pixels are gone.  A null image for a larger size or another format than
// the working format.
QImage scaleNearestInPlace(QImage& picture, QSize size);

// One picture that a run left out, or whose original it could not delete.
struct LeftOut {
    QString file;     // the source's file name
    QString reason;   // Dutch, for the user
};

struct ResizeReport {
    int made = 0;              // new pictures written
    int deleted = 0;           // originals deleted
    bool stopped = false;      // the window was closed during the run
    QVector<LeftOut> leftOut;  // in list order
};

// What the user is told at the end: empty when every picture was done; otherwise every
// picture left out with its reason, and that its original was kept.
QString reportMessage(const ResizeReport& report);

class ResizeRun {
public:
    // The settings for the next picture (the controls as they are now).
    std::function<ResizeSettings()> settings = [] { return ResizeSettings(); };
    // Called after each picture with (index, count); returning false stops the run.
    std::function<bool(int, int)> afterEach = [](int, int) { return true; };
    // Called every few milliseconds while the run waits for a picture being made.
    std::function<void()> pump;
    // Deletion was asked for and confirmed at the start.
    bool deleteConfirmed = false;
    // How many pictures are made at once; 0 takes every core the process may use.  Each is
    // written, reported and counted in list order as if they were made one after the other.
    int workers = 0;

    // Scales every file of `files` (names in `folder`) in order.
    ResizeReport run(const QString& folder, const QStringList& files) const;
};

// Writes the bytes of a new file into `target` without ever replacing a file of that name: a
// temporary file in the same folder takes the picture (through the writer) and is renamed to
// the target only when that name is free.  Returns kSaveOk (0) or the SaveError, with the
// reason in *detail; *taken tells that the name was taken.
int writeNewPicture(const QString& target, const std::function<int(const QString&, QString*)>& writer,
                    QString* detail, bool* taken);

} // namespace lumivex::resize
