#pragma once
// The artwork of the web slideshow window, drawn by code: a 148 x 108 sketch of each template's
// page in use, and the 71 x 68 globe with a pencil.
#include <QColor>
#include <QImage>

namespace lumivex {

inline constexpr int kWebPreviewWidth = 148;
inline constexpr int kWebPreviewHeight = 108;

// Template 1 to 7.
QImage webTemplatePreview(int templateNumber);
QImage webGlobeWithPencil(const QColor& background);

} // namespace lumivex
