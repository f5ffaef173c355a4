#pragma once
// The picture-in-picture scenes: the scene table, the file of each scene, the museum
// visitor that stands in front of scene 2, and the composing of a scene in the preview and at
// full size.  Plain functions over pictures; the window PipForm calls them.
#include <QDate>
#include <QImage>
#include <QRect>
#include <QString>
#include <array>

namespace lumivex::templates {

constexpr int kSceneCount = 17;           // 0 (the start screen) to 16
constexpr int kPreviewWidth = 387;
constexpr int kPreviewHeight = 287;

struct SceneRow {
    const char* name;   // shown while the scene is chosen
    QRect preview;      // where the working picture goes in the 387 x 287 preview
    QRect full;         // where it goes in the scene picture
};

// Row n is scene n; row 0 (the start screen) has empty rectangles.
const std::array<SceneRow, kSceneCount>& sceneTable();

// "Pip-07.pip" and the whole path below the program folder's PicInPic.
QString sceneFileName(int scene);
QString sceneFilePath(int scene);

// Copies every pixel of source whose three channels are all below limit into target at
// offset + (x, y); the others (near-white background) leave target as it is.
void CopyOverlay(const QImage& source, QImage& target, QPoint offset, int limit);

// Scene 2's visitor: 130 x 131, a person seen from behind on pure white; every drawn pixel is
// below 230 in each channel.
const QImage& tumbleOverlay();

// The preview of a scene: the scene picture stretched over the whole 387 x 287 preview (white
// where there is no scene picture), the working picture stretched into the scene's preview
// rectangle, then the scene's extra drawing.  Scene 0 shows the start screen stretched.
void composeScenePreview(QImage& preview, int scene, const QImage& scenePicture, const QImage& working);

// The full-size scene, drawn on the scene picture itself: the working picture stretched into
// the full-size rectangle, then the extra drawing (scene 9: the date in the system's short
// form).  Scene 0 draws nothing.
void composeSceneFull(QImage& scenePicture, int scene, const QImage& working, const QDate& today);

// The text of Main's size line after an export: "Grootte afbeelding...: 900 x 675 Pixels".
QString sceneSizeLine(const QSize& size);

} // namespace lumivex::templates
