// fild and fld of float and double.
#include "float80/soft_x87.h"

namespace vortsg {

using namespace float80;

Float80 SoftX87::load(const Operand& x) {
  if (x.kind == Kind::SignalingNaN) {
    flags_ |= x87flag::kInvalid;
    return quieted(pack(x));
  }
  if (x.denormal) flags_ |= x87flag::kDenormal;
  return pack(x);
}

Unpacked SoftX87::loadDoubleInFull(double v) { return unpacked(load(memoryOperand(v))); }

}  // namespace vortsg
