#pragma once
#include <stdexcept>

namespace vortsg {

// Base of every error the program reports to the user with its own text.
class ProgramError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vortsg
