// Windows hands a program its arguments as UTF-16 (wmain, linked with
// -municode); the fixture reads UTF-8, so each one is converted first.
#include <windows.h>

#include <string>
#include <vector>

#include "print_line_tool.h"

namespace {

// A lone surrogate, which has no UTF-8 form, becomes U+FFFD.
std::string ToUtf8(const wchar_t* argument) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, argument, -1, nullptr, 0,
                                       nullptr, nullptr);
  if (size <= 1) return {};
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, argument, -1, utf8.data(), size, nullptr,
                      nullptr);
  utf8.pop_back();  // the terminator the call wrote
  return utf8;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  arguments.reserve(static_cast<std::size_t>(argc));
  for (int i = 0; i < argc; ++i) arguments.push_back(ToUtf8(argv[i]));

  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  return PrintLineMain(argc, pointers.data());
}
