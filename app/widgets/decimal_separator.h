#pragma once
#include <string>

namespace vortsg {

// The decimal separator of the user's locale (LC_NUMERIC) as UTF-8: the
// window writes its numbers with it.
std::string decimalSeparator();

}  // namespace vortsg
