// The raster canvas's pixels as a Qt image, for the window and for PNG files.
#pragma once

#include <QImage>

#include "platform/raster/raster_canvas.h"

// An image that shares the canvas's pixels: valid while the canvas is
// neither changed in size nor destroyed.
QImage RasterImage(const RasterCanvas& canvas);
