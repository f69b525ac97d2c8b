#pragma once
// Note names for pitch values, and the note grid's keys.
#include <array>
#include <cstdint>
#include <string>

namespace vortsg {

struct NoteEntry {
  std::string name;
  std::uint16_t value = 0;
};

inline constexpr int kNoteEntries = 201;
inline constexpr int kNoMatchingNote = 200;  // named "..."
using NoteTable = std::array<NoteEntry, kNoteEntries>;

// Semitone steps of 1.05946 down and up from G-5 = 799: C-1 (33) to D-8 (4788).
NoteTable BuildNoteTable();
// The table built once: the one the note grid shows.
const NoteTable& gridNoteTable();

// The first entry whose value is within 2 of the pitch, else entry 200.
int NearestNote(const NoteTable& table, std::int32_t pitch);

// The note grid's keys: in the name column (column 0) the tracker keys
// Q 2 W 3 E R 5 T 6 Y 7 U set C-5..B-5, "+" and "-" move an octave; in the
// value column "+" and "-" add and subtract one. Other keys change nothing.
std::int16_t applyGridKey(std::int16_t note, int column, char key);

}  // namespace vortsg
