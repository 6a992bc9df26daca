// Pieces shared by the record writers of the trace log.
#pragma once

#include <string>
#include <string_view>

#include "core/machine.h"

// The "PenPos:" record, line end included.
std::string PenPosRecord(const Point3& pos);
