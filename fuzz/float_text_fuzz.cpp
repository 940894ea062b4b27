// The text form of a double, held to its properties rather than to another
// formatter: the input's first eight bytes are the double's bits. The
// properties are those the unit tests check on random values: the fixed
// forms of zero, the infinities and NaN; the same bits read back; no shorter
// digit string reads back; the nearest of the shortest; plain notation when
// -4 <= E <= 5, otherwise d[.ddd]e±XX.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "float_text_oracle.h"
#include "text_form.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, data, std::min(size, sizeof bits));
  const double value = std::bit_cast<double>(bits);

  char buffer[writer::kMaxNumberText];
  const std::string text(buffer, writer::FormatFloat(value, buffer));
  if (const std::string fault = float_text_oracle::Fault(value, text); !fault.empty()) {
    std::fprintf(stderr, "%s (bits %016llx): %s\n", text.c_str(),
                 static_cast<unsigned long long>(bits), fault.c_str());
    std::abort();
  }
  return 0;
}
