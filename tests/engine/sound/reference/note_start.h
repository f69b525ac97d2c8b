#pragma once
// The note start both renderers run: the loop envelope fall scales the two
// filter start values, which are stored back into the record at its own
// precision (so every note start scales them again); an accented step
// multiplies them by the renderer's accent; the pitch takes the step's note.
#include <cstdint>
#include <type_traits>

#include "numeric_mode.h"
#include "sound/reference/render_frame.h"

namespace vortsg::reference {

// The order of the factors of the filter freq base product. Each renderer
// keeps its own, so that the x87 unit runs exactly the same operations.
enum class BaseProduct { BaseTimesFall, FallTimesBase };

// Inlined into each renderer's startNote, where the accent is a constant.
template <BaseProduct Order, typename Record, int PassSlots>
[[gnu::always_inline]] inline void startNoteOn(RendererState<Record, PassSlots>& st, int s,
                                               Real accent) {
  using Stored = std::remove_cvref_t<decltype(st.rec.fVal1)>;  // the record's precision
  VoiceState& v = st.voice;
  v.filter.prevOut = 0;
  v.phase = static_cast<std::int16_t>(0x8002);
  if constexpr (Order == BaseProduct::BaseTimesFall)
    st.rec.fVal1 = static_cast<Stored>(real(st.rec.fVal1) * st.rec.fVal4);
  else
    st.rec.fVal1 = static_cast<Stored>(real(st.rec.fVal4) * st.rec.fVal1);
  checkFloatErrors();
  v.filter.cutoffBase = st.rec.fVal1;
  st.rec.fVal0 = static_cast<Stored>(real(st.rec.fVal4) * st.rec.fVal0);
  checkFloatErrors();
  v.filter.cutoffDecay = st.rec.fVal0;
  v.filter.resonance = st.rec.fVal3;
  v.filter.cutoffFall = st.rec.fVal2;
  if (st.rec.stepA[s] == 1) {
    v.filter.cutoffBase = static_cast<double>(real(v.filter.cutoffBase) * accent);
    checkFloatErrors();
    v.filter.cutoffDecay = static_cast<double>(real(v.filter.cutoffDecay) * accent);
    checkFloatErrors();
  }
  v.pitch = static_cast<std::uint16_t>(st.rec.notes[s]);
}

}  // namespace vortsg::reference
