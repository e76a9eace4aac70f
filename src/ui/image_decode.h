#pragma once

#include <QByteArray>
#include <QImage>

namespace shiliu::ui {

// The image format that `bytes` start with: "png", "jpeg", "gif", "webp" or "bmp"; empty
// when none of them.
QByteArray SniffedImageFormat(const QByteArray& bytes);

// Decodes `bytes`; a null image when they are no picture. A picture of a sniffed format
// is read by that format's reader alone: left to guess, Qt offers the bytes to every
// image plugin, which loads all of them and their libraries (about 10 ms on the first
// picture of a run, before the first window could show).
QImage DecodedImage(const QByteArray& bytes);

}  // namespace shiliu::ui
