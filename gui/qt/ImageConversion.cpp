/*
 * Copies resource-module pixels row by row into an ARGB32 QImage, and the pixmap and icon are
 * built from that image. An empty or unsized image gives null results.
 */
#include "ImageConversion.h"

#include <cstring>

namespace platform::qt {

QImage toQImage(const Image& image) {
    if (image.empty() || image.width <= 0 || image.height <= 0) return {};
    QImage result(image.width, image.height, QImage::Format_ARGB32);
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(result.scanLine(y), image.pixels.data() + static_cast<std::size_t>(y * image.width),
                    static_cast<std::size_t>(image.width) * sizeof(std::uint32_t));
    }
    return result;
}

QPixmap toPixmap(const Image& image) { return QPixmap::fromImage(toQImage(image)); }

QIcon toIcon(const Image& image) {
    const QPixmap pixmap = toPixmap(image);
    // A null pixmap gives an empty QIcon instead of one wrapping nothing.
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

}  // namespace platform::qt
