/*
 * Builds the table of note names and pitch values that the note grid shows, finds the entry
 * nearest a pitch, and maps grid keys to new pitches. The table is walked down and then up from
 * one starting note by a fixed semitone ratio, and the grid builds it once, on first use.
 */
#include "controls/note_table.h"

#include "numeric_mode.h"

namespace vortsg {
namespace {

constexpr const char* kSemitoneNames[12] = {"C-", "C#", "D-", "D#", "E-", "F-",
                                            "F#", "G-", "G#", "A-", "A#", "B-"};

// The walk's start: index 67 holds pitch 799, which is semitone 7 ("G-") of octave 5.
struct Walk {
  double p = 799.0;
  int semitone = 7;
  int octave = 5;
  int index = 67;
};

void store(NoteTable& table, const Walk& w) {
  table[w.index].name = kSemitoneNames[w.semitone] + std::to_string(w.octave);
  table[w.index].value = static_cast<std::uint16_t>(ToInt(w.p));
}

}  // namespace

NoteTable BuildNoteTable() {
  // The ratio arithmetic runs in the start-up mode, so the table does not depend on the mode in
  // force.
  ScopedNumericMode startUp(NumericMode::StartUp);
  // 1.05946 to the nearest 64-bit significand.
  const Real kSemitone = realFromBits({0x879C62A1B5C7CD8A, 0x3FFF});
  NoteTable table;
  for (Walk w; w.p > 32.0;) {
    store(table, w);
    // Each quotient is rounded back to a double before the next step, so that rounding carries
    // into every later entry.
    w.p = static_cast<double>(real(w.p) / kSemitone);
    --w.index;
    if (--w.semitone < 0) {
      w.semitone = 11;
      --w.octave;
    }
  }
  // The upward walk starts afresh from the same note and rewrites entry 67 with the same values.
  for (Walk w; w.p < 5000.0;) {
    store(table, w);
    w.p = static_cast<double>(real(w.p) * kSemitone);
    ++w.index;
    if (++w.semitone > 11) {
      w.semitone = 0;
      ++w.octave;
    }
  }
  // Entry 200 keeps its value of 0.
  table[kNoMatchingNote].name = "...";
  return table;
}

const NoteTable& gridNoteTable() {
  static const NoteTable table = BuildNoteTable();
  return table;
}

int NearestNote(const NoteTable& table, std::int32_t pitch) {
  for (int i = 0; i < kNoteEntries; ++i) {
    const std::int32_t v = table[i].value;
    // Both bounds are strict: for the value 799, pitches 797 to 801 match, and the lowest matching
    // index wins.
    if (v - 3 < pitch && pitch < v + 3) return i;
  }
  return kNoMatchingNote;
}

std::int16_t applyGridKey(std::int16_t note, int column, char key) {
  const auto wrap = [](std::int32_t v) { return static_cast<std::int16_t>(v); };
  if (column != 0) {
    // In the value column, a step past 32767 wraps to -32768.
    if (key == '+') return wrap(note + 1);
    if (key == '-') return wrap(note - 1);
    return note;
  }
  switch (key) {
    case 'Q':
    case 'q':
      return 534;
    case '2':
      return 565;
    case 'W':
    case 'w':
      return 599;
    case '3':
      return 634;
    case 'E':
    case 'e':
      return 672;
    case 'R':
    case 'r':
      return 712;
    case '5':
      return 754;
    case 'T':
    case 't':
      return 799;
    case '6':
      return 846;
    case 'Y':
    case 'y':
      return 896;
    case '7':
      return 948;
    case 'U':
    case 'u':
      return 1006;
    case '+':
      // Shifting the unsigned bits left doubles the pitch, an octave up; a result beyond 16 bits
      // wraps, so 20000 becomes -25536.
      return wrap(static_cast<std::uint16_t>(note) << 1);
    case '-':
      // An arithmetic shift halves the pitch, an octave down, rounding toward negative infinity,
      // so -3 becomes -2.
      return static_cast<std::int16_t>(note >> 1);
    default:
      return note;
  }
}

}  // namespace vortsg
