// The gouge check's cost beside the run it checks: a whole headless run of
// the 2,000-block contour (bench/contour_g41.CNC, radius 10 mm on the left,
// log and raster included, the check too), and the check alone on that run's
// record (what must gouge, then the gouges). Whole-process timings, where the
// check's share is larger (its code and data are cold): bench/batch_bench.sh
// beside a build without the check.
//
//   build/bench/tarnivo_bench --benchmark_filter=Contour
#include <benchmark/benchmark.h>

#include <string>

#include "gouge/before_run.h"
#include "gouge/gouge.h"
#include "platform/raster/raster_canvas.h"
#include "run/headless_run.h"

namespace {

RunOptions ContourOptions() {
  RunOptions options;
  options.radiusTenthsText = "100";
  options.radiusGiven = true;
  options.side = CorrectionSide::kLeft;
  return options;
}

const std::string& ContourProgram() {
  static const std::string program = std::string(TARNIVO_BENCH_DIR) + "/contour_g41.CNC";
  return program;
}

void BM_ContourRun(benchmark::State& state) {
  const RunOptions options = ContourOptions();
  for (auto _ : state) {
    RasterCanvas canvas(options.width, options.height);
    benchmark::DoNotOptimize(RunHeadless(ContourProgram(), options, canvas));
  }
}

void BM_ContourGougeCheck(benchmark::State& state) {
  const RunOptions options = ContourOptions();
  RasterCanvas canvas(options.width, options.height);
  RunHeadless(ContourProgram(), options, canvas, [&](const Machine& m, const RunOutcome&) {
    for (auto _ : state) {
      benchmark::DoNotOptimize(MustGougeWarnings(m.Programmed));
      benchmark::DoNotOptimize(FindGouges(m.Path, m.Programmed));
    }
  });
}

BENCHMARK(BM_ContourRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContourGougeCheck)->Unit(benchmark::kMillisecond);

}  // namespace
