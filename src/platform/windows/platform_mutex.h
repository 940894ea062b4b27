#pragma once

#include <windows.h>

namespace platform {

// The stream's lock: a slim reader/writer lock, taken only exclusively. Its
// static initialiser makes it ready without any start-up code, and it lives
// in the system itself, so the program needs no threading runtime.
class Mutex {
 public:
  Mutex() = default;
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

  void lock() noexcept { AcquireSRWLockExclusive(&lock_); }
  void unlock() noexcept { ReleaseSRWLockExclusive(&lock_); }

 private:
  SRWLOCK lock_ = SRWLOCK_INIT;
};

}  // namespace platform
