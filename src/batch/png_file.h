// The picture of a run as a PNG file, written fast: the drawings are mostly
// flat colour, so the fastest compression level loses little, and each row is
// converted once, straight into the compressor's input.
#pragma once

#include <string>

#include "platform/raster/raster_canvas.h"

// Writes the canvas's pixels as an 8-bit RGB PNG; false when the file cannot
// be written.
bool WritePng(const RasterCanvas& canvas, const std::string& path);
