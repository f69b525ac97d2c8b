#pragma once
#include <string>

#include "patch/records.h"

namespace vortsg {

// The debug log's text dumps of the two records (tab-indented, CR LF line
// ends); float values through FormatGeneral with 8 digits.
std::string DumpVORTStruct(const TVORTStruct& record);
std::string DumpMELKOStruct(const TMELKOStruct& record);

}  // namespace vortsg
