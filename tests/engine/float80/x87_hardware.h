#pragma once
// The real x87 unit behind the same interface as SoftX87, for comparing the
// two. Every call loads its own control word and collects the exception flags
// it raised, so nothing else the process computes can disturb the record.
#include <cstdint>

#include "float80/float80.h"
#include "float80/soft_x87.h"
#include "float80/x87_control.h"

namespace vortsg {

class HardwareX87 {
 public:
  std::uint16_t controlWord() const { return control_; }
  void setControlWord(std::uint16_t word) { control_ = word | kMaskedControlBits; }
  std::uint16_t flags() const { return flags_; }
  void clearFlags() { flags_ = 0; }

  Float80 fromInt16(std::int16_t v);
  Float80 fromInt32(std::int32_t v);
  Float80 fromInt64(std::int64_t v);
  Float80 fromFloat(float v);
  Float80 fromDouble(double v);

  Float80 add(Float80 a, Float80 b);
  Float80 sub(Float80 a, Float80 b);
  Float80 mul(Float80 a, Float80 b);
  Float80 div(Float80 a, Float80 b);

  // The forms with a memory operand (fadd m64fp, fisubr m16int, ...).
  template <MemoryOperand M>
  Float80 add(Float80 a, M b);
  template <MemoryOperand M>
  Float80 sub(Float80 a, M b);
  template <MemoryOperand M>
  Float80 sub(M a, Float80 b);
  template <MemoryOperand M>
  Float80 mul(Float80 a, M b);
  template <MemoryOperand M>
  Float80 div(Float80 a, M b);
  template <MemoryOperand M>
  Float80 div(M a, Float80 b);

  Ordering compare(Float80 a, Float80 b);
  Ordering compareQuiet(Float80 a, Float80 b);

  float toFloat(Float80 v);
  double toDouble(Float80 v);
  std::int16_t toInt16(Float80 v);
  std::int32_t toInt32(Float80 v);
  std::int64_t toInt64(Float80 v);
  Float80 roundToInteger(Float80 v);
  Float80 roundToInteger(Float80 v, std::int32_t& asInt) {
    const Float80 whole = roundToInteger(v);
    asInt = toInt32(whole);
    return whole;
  }
  Float80 sumOfIntegers(std::int32_t a, std::int32_t b) { return add(fromInt32(a), fromInt32(b)); }
  std::int32_t toInt32OfSum(Float80 x, std::int32_t n) { return toInt32(add(x, fromInt32(n))); }
  std::int32_t toInt32OfProduct(std::int32_t n, Float80 y) { return toInt32(mul(y, fromInt32(n))); }
  template <MemoryOperand M>
  std::int32_t toInt32OfProduct(std::int32_t n, M m) {
    return toInt32(mul(fromInt32(n), m));
  }

 private:
  void collect(std::uint16_t status) { flags_ |= status & x87flag::kAll; }

  std::uint16_t control_ = kMaskedControlBits | 0x0300;
  std::uint16_t flags_ = 0;
};

}  // namespace vortsg
