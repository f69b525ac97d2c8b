#pragma once
// Generate and Save see coarse + fine filter values; the working record
// holds only the coarse part while the program is idle.
#include <array>
#include <cstring>

#include "patch/records.h"

namespace vortsg {

// Adds the fine offsets into fVal0..fVal3 (sums under the NumericMode; an
// overflowing sum raises FloatError) for the object's lifetime, and puts
// the previous bytes of the four fields back however the scope ends.
class FineOffsetsAdded {
 public:
  FineOffsetsAdded(TVORTStruct& record, const std::array<double, 4>& fineOffsets);
  ~FineOffsetsAdded();
  FineOffsetsAdded(const FineOffsetsAdded&) = delete;
  FineOffsetsAdded& operator=(const FineOffsetsAdded&) = delete;

 private:
  TVORTStruct& record_;
  unsigned char saved_[32];
};

}  // namespace vortsg
