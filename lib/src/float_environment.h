#pragma once
// The calling thread's floating-point environment, kept across a call into
// the library: a game's own arithmetic must not change because a sound was
// rendered, and the engine's must not change with the game's settings.
#include <cstdint>

#include "numeric_mode.h"

namespace vortsg::library {

// Saves the caller's environment, puts the engine's in place for the call
// (the given numeric mode, and the SSE unit as a process starts it, so that
// a caller's flush-to-zero or rounding cannot reach the engine's doubles),
// and restores the caller's when it goes out of scope.
class EngineFloatEnvironment {
 public:
  explicit EngineFloatEnvironment(NumericMode mode) : savedControl_(floatControlWord()) {
#if defined(__x86_64__)
    asm volatile("fnstcw %0" : "=m"(savedX87Control_) : : "memory");
    asm volatile("stmxcsr %0" : "=m"(savedMxcsr_) : : "memory");
    const std::uint32_t startUpMxcsr = kStartUpMxcsr;
    asm volatile("ldmxcsr %0" : : "m"(startUpMxcsr) : "memory");
#endif
    setNumericMode(mode);
  }
  ~EngineFloatEnvironment() {
    setFloatControlWord(savedControl_);
#if defined(__x86_64__)
    asm volatile("fldcw %0" : : "m"(savedX87Control_) : "memory");
    asm volatile("ldmxcsr %0" : : "m"(savedMxcsr_) : "memory");
#endif
  }
  EngineFloatEnvironment(const EngineFloatEnvironment&) = delete;
  EngineFloatEnvironment& operator=(const EngineFloatEnvironment&) = delete;

 private:
  // Every SSE exception masked, round to nearest, no flush to zero.
  static constexpr std::uint32_t kStartUpMxcsr = 0x1F80;
  // The engine's control word: the x87 unit's, or its software twin's.
  std::uint16_t savedControl_;
#if defined(__x86_64__)
  std::uint16_t savedX87Control_ = 0;
  std::uint32_t savedMxcsr_ = 0;
#endif
};

}  // namespace vortsg::library
