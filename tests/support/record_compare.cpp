/*
 * Compares two records element by element along a fixed list of name, offset, kind and count, and
 * reports the first element whose bytes differ, with both values printed. memcmp decides equality,
 * so bits count, not numeric values. Reals print with their raw bits as well. A final whole-record
 * memcmp catches any byte that the list leaves out.
 */
#include "support/record_compare.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace vortsg::test {
namespace {

// Sets how a field's bytes are read and printed: Word is read as unsigned and Note as signed, both
// two bytes wide.
enum class Kind { Double, Float, Byte, Word, Note };

struct Field {
  const char* name;
  std::size_t offset;
  Kind kind;
  // A count above one marks an array whose elements lie sizeOf(kind) bytes apart.
  int count = 1;
};

// Byte breaks out to the shared return of 1, so every path returns a size.
std::size_t sizeOf(Kind kind) {
  switch (kind) {
    case Kind::Double:
      return 8;
    case Kind::Float:
      return 4;
    case Kind::Word:
    case Kind::Note:
      return 2;
    case Kind::Byte:
      break;
  }
  return 1;
}

// memcpy reads at any offset whatever its alignment, which matters because fields are reached
// through raw byte offsets into the record.
template <typename T>
T load(const std::uint8_t* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// The value, and for reals their bits, which tell NaNs and signed zeros apart.
std::string valueText(Kind kind, const std::uint8_t* at) {
  char text[64];
  switch (kind) {
    case Kind::Double:
      // %.17g shows enough digits to tell any two doubles apart, and the hex shows all 64 bits.
      std::snprintf(text, sizeof text, "%.17g (0x%016llx)", load<double>(at),
                    static_cast<unsigned long long>(load<std::uint64_t>(at)));
      break;
    case Kind::Float:
      std::snprintf(text, sizeof text, "%.9g (0x%08x)", static_cast<double>(load<float>(at)),
                    static_cast<unsigned>(load<std::uint32_t>(at)));
      break;
    case Kind::Byte:
      std::snprintf(text, sizeof text, "%u", unsigned{*at});
      break;
    case Kind::Word:
      std::snprintf(text, sizeof text, "%u", unsigned{load<std::uint16_t>(at)});
      break;
    case Kind::Note:
      std::snprintf(text, sizeof text, "%d", int{load<std::int16_t>(at)});
      break;
  }
  return text;
}

// The fields cover every byte of the record; the last check only guards the
// list itself.
std::string firstDifferenceIn(const void* actual, const void* expected, std::size_t recordSize,
                              std::initializer_list<Field> fields) {
  const auto* a = static_cast<const std::uint8_t*>(actual);
  const auto* e = static_cast<const std::uint8_t*>(expected);
  for (const Field& f : fields) {
    const std::size_t size = sizeOf(f.kind);
    for (int i = 0; i < f.count; ++i) {
      // Element i lies size * i bytes past the field's offset; for example, notes[3] of two-byte
      // notes is 6 bytes past notes.
      const std::size_t at = f.offset + size * static_cast<std::size_t>(i);
      // Equal bytes move on; the first unequal element ends the search, so later differences go
      // unreported.
      if (std::memcmp(a + at, e + at, size) == 0) continue;
      std::string name = f.name;
      if (f.count > 1) name += "[" + std::to_string(i) + "]";
      return name + ": " + valueText(f.kind, a + at) + ", expected " + valueText(f.kind, e + at);
    }
  }
  // This is reached only when every listed element matched, so any difference here lies in bytes
  // that no listed field covers.
  if (std::memcmp(a, e, recordSize) != 0) return "a byte outside the listed fields";
  return {};
}

}  // namespace

// Each field by its name, where it lies and how it is read.
#define VORTSG_FIELD(Record, name, kind) \
  Field { #name, offsetof(Record, name), Kind::kind, 1 }
// Works like the single-field macro but spans kSteps elements; #name makes the member's name the
// printed name, and offsetof gives its place.
#define VORTSG_STEPS(Record, name, kind) \
  Field { #name, offsetof(Record, name), Kind::kind, kSteps }

// The reported field is the first one in this list that differs, so the order here decides which
// field is named when several fields differ.
std::string firstDifference(const TVORTStruct& actual, const TVORTStruct& expected) {
  return firstDifferenceIn(&actual, &expected, sizeof actual,
                           {
                               VORTSG_FIELD(TVORTStruct, fVal0, Double),
                               VORTSG_FIELD(TVORTStruct, fVal1, Double),
                               VORTSG_FIELD(TVORTStruct, fVal2, Double),
                               VORTSG_FIELD(TVORTStruct, fVal3, Double),
                               VORTSG_FIELD(TVORTStruct, cVal0, Byte),
                               VORTSG_FIELD(TVORTStruct, cVal1, Byte),
                               VORTSG_FIELD(TVORTStruct, fVal4, Double),
                               VORTSG_FIELD(TVORTStruct, fVal5, Double),
                               VORTSG_FIELD(TVORTStruct, fVal6, Double),
                               VORTSG_FIELD(TVORTStruct, cVal2, Byte),
                               VORTSG_STEPS(TVORTStruct, notes, Note),
                               VORTSG_STEPS(TVORTStruct, stepA, Byte),
                               VORTSG_STEPS(TVORTStruct, stepP, Byte),
                           });
}

// fVal1 and fVal3 come before fVal0 in this list, so when several fields differ, the one named is
// the first in the list, not the one at the lowest offset.
std::string firstDifference(const TMELKOStruct& actual, const TMELKOStruct& expected) {
  return firstDifferenceIn(&actual, &expected, sizeof actual,
                           {
                               VORTSG_FIELD(TMELKOStruct, fVal1, Float),
                               VORTSG_FIELD(TMELKOStruct, fVal3, Float),
                               VORTSG_FIELD(TMELKOStruct, fVal0, Float),
                               VORTSG_FIELD(TMELKOStruct, fVal2, Float),
                               VORTSG_FIELD(TMELKOStruct, fVal4, Float),
                               VORTSG_FIELD(TMELKOStruct, fVal5, Float),
                               VORTSG_FIELD(TMELKOStruct, fVal6, Float),
                               VORTSG_FIELD(TMELKOStruct, cVal0, Byte),
                               VORTSG_FIELD(TMELKOStruct, cVal1, Byte),
                               VORTSG_FIELD(TMELKOStruct, cVal2, Byte),
                               VORTSG_FIELD(TMELKOStruct, cVal3, Byte),
                               VORTSG_FIELD(TMELKOStruct, flanger, Word),
                               VORTSG_FIELD(TMELKOStruct, strange2, Byte),
                               VORTSG_FIELD(TMELKOStruct, noteHold, Word),
                               VORTSG_FIELD(TMELKOStruct, noteRelease, Word),
                               VORTSG_STEPS(TMELKOStruct, notes, Note),
                               VORTSG_STEPS(TMELKOStruct, stepA, Byte),
                               VORTSG_STEPS(TMELKOStruct, stepP, Byte),
                           });
}

#undef VORTSG_FIELD
#undef VORTSG_STEPS

}  // namespace vortsg::test
