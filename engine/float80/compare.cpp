// fcom and fucom.
#include <tuple>

#include "float80/extended_result.h"
#include "float80/soft_x87.h"

namespace vortsg {

using namespace float80;

namespace {

// Orders magnitudes: zeros, then finite values by exponent and significand,
// then infinity.
auto magnitude(const Operand& x) {
  // Rank 0 is a zero, 1 a finite value and 2 an infinity; exponent and significand count only at
  // rank 1, so two infinities tie.
  const int rank = x.kind == Kind::Zero ? 0 : x.kind == Kind::Finite ? 1 : 2;
  return std::tuple(rank, rank == 1 ? x.exponent : 0, rank == 1 ? x.significand : 0);
}

Ordering order(const Operand& x, const Operand& y) {
  if (x.kind == Kind::Zero && y.kind == Kind::Zero) return Ordering::Equal;
  // A zero's sign is ignored, so -0 and +0 land on the same side and then tie.
  const bool xNegative = x.negative && x.kind != Kind::Zero;
  const bool yNegative = y.negative && y.kind != Kind::Zero;
  if (xNegative != yNegative) return xNegative ? Ordering::Less : Ordering::Greater;
  const auto mx = magnitude(x);
  const auto my = magnitude(y);
  if (mx == my) return Ordering::Equal;
  // Both negative flips the result: for -3 against -2, mx < my is false, and false != true gives
  // Less.
  return (mx < my) != xNegative ? Ordering::Less : Ordering::Greater;
}

}  // namespace

// With nanIsInvalid set, any NaN raises invalid; without it, only a signalling NaN does.
Ordering SoftX87::compareWith(Float80 a, Float80 b, bool nanIsInvalid) {
  const Operand x = unpack(a);
  const Operand y = unpack(b);
  if (x.kind == Kind::Unsupported || y.kind == Kind::Unsupported) {
    flags_ |= x87flag::kInvalid;
    return Ordering::Unordered;
  }
  if (isNaN(x) || isNaN(y)) {
    if (nanIsInvalid || x.kind == Kind::SignalingNaN || y.kind == Kind::SignalingNaN)
      flags_ |= x87flag::kInvalid;
    return Ordering::Unordered;
  }
  raiseIfDenormal(x, y, flags_);
  return order(x, y);
}

}  // namespace vortsg
