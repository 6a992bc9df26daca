#include "platform/qt/raster_image.h"

QImage RasterImage(const RasterCanvas& canvas) {
  // The raster's 0xFFRRGGBB words are the layout of QImage::Format_RGB32.
  return QImage(reinterpret_cast<const uchar*>(canvas.Pixels()), canvas.Width(), canvas.Height(),
                canvas.Width() * static_cast<qsizetype>(sizeof(uint32_t)), QImage::Format_RGB32);
}
