#pragma once
// Precision and rounding control and the exception flags, with the values
// their fields have in the x87 control and status words.
#include <cstdint>

namespace vortsg {

enum class Precision : std::uint8_t { Single = 0, Double = 2, Extended = 3 };
enum class Rounding : std::uint8_t { NearestEven = 0, Down = 1, Up = 2, TowardZero = 3 };

// The reserved precision field value 1 gives 64 bits on the unit.
constexpr int significandBits(Precision precision) {
  return precision == Precision::Single ? 24 : precision == Precision::Double ? 53 : 64;
}

namespace x87flag {
inline constexpr std::uint16_t kInvalid = 0x01;
inline constexpr std::uint16_t kDenormal = 0x02;
inline constexpr std::uint16_t kZeroDivide = 0x04;
inline constexpr std::uint16_t kOverflow = 0x08;
inline constexpr std::uint16_t kUnderflow = 0x10;
inline constexpr std::uint16_t kPrecision = 0x20;
inline constexpr std::uint16_t kAll = 0x3F;
}  // namespace x87flag

inline constexpr int kPrecisionShift = 8;
inline constexpr int kRoundingShift = 10;
// Every exception masked, as the program runs the unit (bit 6 reads as one).
inline constexpr std::uint16_t kMaskedControlBits = 0x007F;

constexpr std::uint16_t makeControlWord(Precision precision, Rounding rounding) {
  return static_cast<std::uint16_t>(kMaskedControlBits |
                                    static_cast<int>(precision) << kPrecisionShift |
                                    static_cast<int>(rounding) << kRoundingShift);
}

}  // namespace vortsg
