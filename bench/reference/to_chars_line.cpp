// A minimal static C++ program for the same job: the values formatted at run
// time with std::to_chars into a stack buffer, then the same two writes.
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

char* Put(std::string_view text, char* out) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

void WriteOut(const char* begin, const char* end) {
  (void)!write(STDOUT_FILENO, begin, static_cast<std::size_t>(end - begin));
}

}  // namespace

int main() {
  const std::string_view id = "Синий";
  const double price = 3.0;
  const std::intptr_t quantity = 5;
  const double markup = 207.0;

  char line[128];
  char* const end = line + sizeof line;
  char* out = Put(id, line);
  *out++ = ' ';
  out = std::to_chars(out, end, price).ptr;
  *out++ = ' ';
  out = std::to_chars(out, end, quantity).ptr;
  *out++ = ' ';
  out = std::to_chars(out, end, markup).ptr;
  *out++ = '\n';
  WriteOut(line, out);

  out = std::to_chars(line, end, price * static_cast<double>(quantity) * markup).ptr;
  *out++ = '\n';
  WriteOut(line, out);
}
