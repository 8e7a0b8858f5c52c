#pragma once
// Images of the resource module as Qt images.

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "platform/Image.h"

namespace platform::qt {

QImage toQImage(const Image& image);
QPixmap toPixmap(const Image& image);
QIcon toIcon(const Image& image);

}  // namespace platform::qt
