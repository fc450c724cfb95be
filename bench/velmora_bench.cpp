// Micro-benchmarks of the work behind each frame: the fill, the bare drawing
// into an output that keeps nothing, and reading long number texts, over the
// tests' in-memory console.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "console/console.hpp"
#include "platform/platform.hpp"
#include "sorting/vecteur.hpp"
#include "support/fakes.hpp"

namespace velmora {
namespace {

// The vectors have the system's own storage, huge pages included, as the
// program's have; only the console is in memory.
void fill(benchmark::State& state) {
  platform& sys = native_platform();
  t_vecteur v(sys, state.range(0));
  generateur gen;
  reinitialiser(gen, 0);
  for (auto _ : state) {
    remplir_vecteur(gen, program_scale, v);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(fill)->Arg(1000)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

void bare_drawing(benchmark::State& state) {
  testing::fake_console f("");
  f.out.keep = false;
  platform& sys = native_platform();
  t_vecteur v(sys, state.range(0));
  generateur gen;
  reinitialiser(gen, 0);
  remplir_vecteur(gen, program_scale, v);
  for (auto _ : state) {
    afficher_vecteur(f.con, v);
    f.out.writes.clear();
    f.clock.sleeps.clear();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * (state.range(0) * field_width + 32));
}
BENCHMARK(bare_drawing)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);

// Each round reads one number text and discards the rest of its line, from
// input that starts over once read, in blocks as a pipe gives them.
void get_long_texts(benchmark::State& state, const std::string& line) {
  testing::fake_console f(line);
  f.in.endless = true;
  f.in.chunk = input_block_size;
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(get(f.con));
    } catch (const data_error&) {
    }
    skip_line(f.con);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
}
BENCHMARK_CAPTURE(get_long_texts, decimal_255, std::string(253, '0') + "42\n");
BENCHMARK_CAPTURE(get_long_texts, too_long_256, std::string(256, '9') + "\n");
BENCHMARK_CAPTURE(get_long_texts, based_with_exponent, "16#7_F_F_F#E1_0_0_0_0_0_0_0_0\n");
BENCHMARK_CAPTURE(get_long_texts, huge_exponent, "1E99999999999999999999999999999999\n");

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
