#pragma once
// The libraries behind the export (and the C library's mathematics) expect
// the default floating-point environment, while the sound arithmetic may
// have set the x87 unit to single precision and truncation.
#include <cfenv>

namespace vortsg {

// The default environment (x87 and SSE) for the lifetime of the object;
// the previous one, flags included, comes back after.
class DefaultFloatEnvironment {
 public:
  DefaultFloatEnvironment() {
    std::fegetenv(&saved_);
    std::fesetenv(FE_DFL_ENV);
  }
  ~DefaultFloatEnvironment() { std::fesetenv(&saved_); }
  DefaultFloatEnvironment(const DefaultFloatEnvironment&) = delete;
  DefaultFloatEnvironment& operator=(const DefaultFloatEnvironment&) = delete;

 private:
  std::fenv_t saved_;
};

}  // namespace vortsg
