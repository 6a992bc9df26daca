// The legend of the depth shades: a framed box at the top right of the
// picture, one row per band with its shade and its depths. None when the cut
// is plain red.
#pragma once

#include "core/canvas.h"
#include "picture/depth_shades.h"

// The pixels the legend takes from the right edge of the picture; 0 when
// there is none.
int DepthLegendWidth(const DepthShades& shades);
// Draws the legend over whatever lies there.
void DrawDepthLegend(Canvas& canvas, const DepthShades& shades);
