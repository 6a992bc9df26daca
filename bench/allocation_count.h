// The number of heap allocations made so far by the benchmark program.
#pragma once

#include <cstdint>

int64_t AllocationCount();
