// Loaded with LD_PRELOAD, makes every malloc of at least E2E_MALLOC_LIMIT
// bytes (64 KiB when unset) fail as if memory had run out, so that a test
// can make one large copy fail while the small allocations of start-up
// still succeed.
#include <cerrno>
#include <cstddef>
#include <cstdlib>

extern "C" void* __libc_malloc(std::size_t size);

namespace {

std::size_t Limit() {
  // getenv allocates nothing, so it is safe to call from inside malloc.
  static std::size_t value = [] {
    const char* text = std::getenv("E2E_MALLOC_LIMIT");
    const std::size_t given = text != nullptr ? std::strtoull(text, nullptr, 10) : 0;
    return given != 0 ? given : std::size_t{64} * 1024;
  }();
  return value;
}

}  // namespace

extern "C" void* malloc(std::size_t size) noexcept {
  if (size >= Limit()) {
    errno = ENOMEM;
    return nullptr;
  }
  return __libc_malloc(size);
}
