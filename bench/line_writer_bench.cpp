// The program's first line, from its values to the one write, into a stream
// whose system calls only count the bytes they are handed.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "line_writer.h"
#include "std_output.h"

namespace {

std::size_t bytes_written = 0;

const platform::SystemCalls kCountingCalls{
    [] { return platform::Handle{1}; },
    [](platform::Handle) { return false; },
    [](platform::Handle, const char*, std::size_t size) {
      bytes_written += size;
      return platform::IoResult{size, {}};
    },
    [](platform::Handle, const char16_t*, std::size_t count) {
      return platform::IoResult{count, {}};
    },
};

void BM_WriteLine_FirstLine(benchmark::State& state) {
  stream::StdOutput output(kCountingCalls);
  const std::string id = "Синий";
  const double price = 3.0;
  const std::intptr_t quantity = 5;
  const double markup = 207.0;
  bytes_written = 0;
  for (auto _ : state) {
    // As the program does it: the values copied, then one line written.
    const std::array<writer::Operand, 4> operands{
        writer::Operand(id), writer::Operand(price),
        writer::Operand(quantity), writer::Operand(markup)};
    benchmark::DoNotOptimize(writer::WriteLine(output, operands));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
  state.counters["bytes_per_line"] =
      static_cast<double>(bytes_written) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_WriteLine_FirstLine);

}  // namespace
