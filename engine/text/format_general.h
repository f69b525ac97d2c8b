#pragma once
#include <string>
#include <string_view>

#include "real.h"

namespace vortsg {

// The general text form of a number: rounded to `precision` significant
// digits (half away from zero), trailing zeros dropped, plain notation for
// decimal exponents -3..precision and scientific ("1.2345679E8", "1E-5")
// otherwise. The digits follow the current NumericMode: in the truncating
// mode 0.5 reads "0.49999999" with 8 digits. NaN prints "NAN", infinities
// "INF" and "-INF", and -0 prints "0". The caller passes the decimal
// separator: the window uses its user's locale, scripts read full stops.
std::string FormatGeneral(Real value, int precision, std::string_view separator = ".");

}  // namespace vortsg
