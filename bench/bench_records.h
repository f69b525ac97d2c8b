#pragma once
// The records the benchmarks render: a filtered, echoing sequence rising
// through the sixteen steps, in either mode, and the largest image it makes.
#include <cstdint>
#include <vector>

#include "patch/records.h"

namespace vortsg::bench {

// wave and strange are the record's cVal0 and cVal2.
TVORTStruct vortRecord(std::uint8_t wave, std::uint8_t strange, int passes);
// With the flanger, the comb and the note envelope on.
TMELKOStruct melkoRecord(std::uint8_t wave, int passes);

// The VORT sawtooth at the most passes, rendered once per process.
const std::vector<std::uint8_t>& largestImage();

}  // namespace vortsg::bench
