#include "controls/fine_offsets.h"

#include <cstddef>

#include "numeric_mode.h"

namespace vortsg {
namespace {

constexpr std::size_t kFilterBytes = 4 * sizeof(double);
static_assert(offsetof(TVORTStruct, fVal0) == 0 && offsetof(TVORTStruct, fVal3) == 24);

double sum(double coarse, double fine) {
  clearFloatFlags();
  const auto s = static_cast<double>(real(coarse) + fine);
  checkFloatErrors();
  return s;
}

}  // namespace

FineOffsetsAdded::FineOffsetsAdded(TVORTStruct& record, const std::array<double, 4>& fine)
    : record_(record) {
  std::memcpy(saved_, &record_, kFilterBytes);
  try {
    record_.fVal0 = sum(record_.fVal0, fine[0]);
    record_.fVal1 = sum(record_.fVal1, fine[1]);
    record_.fVal2 = sum(record_.fVal2, fine[2]);
    record_.fVal3 = sum(record_.fVal3, fine[3]);
  } catch (...) {
    std::memcpy(&record_, saved_, kFilterBytes);
    throw;
  }
}

FineOffsetsAdded::~FineOffsetsAdded() { std::memcpy(&record_, saved_, kFilterBytes); }

Patch savedPatch(PatchKind kind, TVORTStruct working, const std::array<double, 4>& fineOffsets,
                 const EnvelopePositions& envelope, TMELKOStruct melko) {
  const ScopedNumericMode startUp(NumericMode::StartUp);
  FineOffsetsAdded added(working, fineOffsets);
  Patch patch;
  patch.kind = kind;
  patch.vort = working;
  patch.melko = melko;
  if (kind == PatchKind::Melko) FillMELKOStruct(working, envelope, patch.melko);
  return patch;
}

}  // namespace vortsg
