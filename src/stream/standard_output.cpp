#include "standard_output.h"

namespace stream {
namespace {

// Made during static initialisation, so before main: the platform readies
// its own services first, then the stream binds the handle and makes its
// console test, once for the run.
StdOutput process_output(platform::StartUp());

}  // namespace

StdOutput& StandardOutput() noexcept { return process_output; }

}  // namespace stream
