// The standard reader on the two programs that measure it against LinuxCNC's
// rs274 (bench/reader_vs_rs274.sh): a million G1 lines with F words, and a
// loop of three lines that makes a million moves. Each counts the time of
// reading and expanding the program text into Tarnivo's lines and origins,
// and reports the bytes those keep per source line.
//
//   build/bench/tarnivo_bench --benchmark_filter=Reader
#include <benchmark/benchmark.h>

#include <string>

#include "gcode/translate.h"
#include "reader_programs.h"

namespace {

// The bytes a translated program keeps: the source, the lines, the origins.
double KeptBytes(const StandardProgram& program) {
  const auto textBytes = [](const ProgramText& text) {
    double bytes = 4.0 * static_cast<double>(text.size());
    for (size_t i = 0; i < text.size(); ++i) bytes += static_cast<double>(text[i].size());
    return bytes;
  };
  return textBytes(program.origins.source) + textBytes(program.lines) +
         static_cast<double>(program.origins.lines.size() * sizeof(LineOrigin));
}

void Translate(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    StandardProgram program = TranslateProgram(text);
    benchmark::DoNotOptimize(program.lines.size());
    state.counters["lines"] = static_cast<double>(program.lines.size());
    state.counters["bytes_per_source_line"] =
        KeptBytes(program) / static_cast<double>(program.origins.source.size());
  }
}

void BM_ReaderMillionLines(benchmark::State& state) {
  static const std::string text = MillionLineProgram();
  Translate(state, text);
}

void BM_ReaderMillionMoveLoop(benchmark::State& state) {
  static const std::string text = MillionMoveLoop();
  Translate(state, text);
}

}  // namespace

BENCHMARK(BM_ReaderMillionLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReaderMillionMoveLoop)->Unit(benchmark::kMillisecond)->Iterations(3);
