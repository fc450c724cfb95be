// Micro-benchmarks of the work behind each frame: the fill, the bare drawing
// into a sink that keeps nothing, and reading long number texts.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "console/console.hpp"
#include "sorting/vecteur.hpp"

namespace velmora {
namespace {

class null_sink final : public byte_sink {
 public:
  void write(std::string_view bytes) override { benchmark::DoNotOptimize(bytes.data()); }
};

class string_source final : public byte_source {
 public:
  explicit string_source(std::string bytes) : bytes_(std::move(bytes)) {}
  std::optional<unsigned char> read() override {
    if (next_ == bytes_.size()) return std::nullopt;
    return static_cast<unsigned char>(bytes_[next_++]);
  }
  bool regular_file() const override { return false; }
  void rewind() { next_ = 0; }

 private:
  std::string bytes_;
  std::size_t next_ = 0;
};

class still_clock final : public clock_source {
 public:
  std::chrono::nanoseconds now() override { return time_; }
  void sleep(std::chrono::milliseconds duration) override { time_ += duration; }

 private:
  std::chrono::nanoseconds time_{0};
};

void fill(benchmark::State& state) {
  t_vecteur v(state.range(0));
  generateur gen;
  reinitialiser(gen, 0);
  for (auto _ : state) {
    remplir_vecteur(gen, echelle, v);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(fill)->Arg(1000)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

void bare_drawing(benchmark::State& state) {
  t_vecteur v(state.range(0));
  generateur gen;
  reinitialiser(gen, 0);
  remplir_vecteur(gen, echelle, v);
  string_source in("");
  null_sink out;
  null_sink err;
  still_clock clock;
  console c(in, out, err, clock);
  for (auto _ : state) afficher_vecteur(c, v);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * (state.range(0) * largeur_element + 32));
}
BENCHMARK(bare_drawing)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);

void get_long_texts(benchmark::State& state, const std::string& line) {
  string_source in(line);
  null_sink out;
  null_sink err;
  still_clock clock;
  console c(in, out, err, clock);
  for (auto _ : state) {
    in.rewind();
    c.pushed_back.reset();
    try {
      benchmark::DoNotOptimize(get(c));
    } catch (const data_error&) {
    }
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
