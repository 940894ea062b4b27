#pragma once

#include "std_output.h"

namespace stream {

// The process's one standard-output stream, set up before main runs.
StdOutput& StandardOutput() noexcept;

}  // namespace stream
