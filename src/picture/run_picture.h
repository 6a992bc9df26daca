// The picture of a run drawn from its tool path record, at any view: the
// cuts at their tool's width, shaded by depth (deeper darker, the deepest cut
// on top, a legend when there is more than one depth), the travel moves thin
// and blue above them, the program's rapids dashed, and the programmed
// outline. The batch mode's picture and the window's views are drawn here, so
// the fitted window shows the batch picture's pixels. The run's machine is
// only read: the outline is drawn by a scratch machine of its own.
#pragma once

#include "core/canvas.h"
#include "core/machine.h"
#include "picture/picture_view.h"

// Whether the record holds the whole of a run that has ended (it was not
// full), so that its picture can be drawn from it.
bool RecordHoldsRun(const Machine& run);

// Clears the canvas and draws the run's picture in the view.
void DrawRunPicture(const Machine& run, Canvas& canvas, const PictureView& view);

// The picture of a run that has ended, fitted to the canvas, over what the
// run drew there; when the record does not hold the whole run, the canvas
// keeps the run's own drawing.
void DrawFittedPicture(const Machine& run, Canvas& canvas);
