#pragma once
#include <string>

namespace vortsg {

// The text of the error box: the message with a full stop appended when it
// does not already end in one.
std::string errorBoxText(std::string message);

}  // namespace vortsg
