#pragma once
#include <string>
#include <string_view>

#include "patch/records.h"

namespace vortsg {

// The debug log's text dumps of the two records (tab-indented, CR LF line
// ends); float values through FormatGeneral with 8 digits and the given
// decimal separator.
std::string DumpVORTStruct(const TVORTStruct& record, std::string_view separator = ".");
std::string DumpMELKOStruct(const TMELKOStruct& record, std::string_view separator = ".");

}  // namespace vortsg
