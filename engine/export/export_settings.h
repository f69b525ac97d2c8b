#pragma once
// What an export produces: file format, sample rate, and the optional trim
// and peak normalisation, both in dBFS (relative to kFullScale).
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "program_error.h"
#include "sound/image_format.h"

namespace vortsg {

// An export that cannot be made, with the reason in the program's words.
class ExportError : public ProgramError {
 public:
  using ProgramError::ProgramError;
};

enum class ExportFormat { Wav16, Wav24, Float, Flac, Ogg };

// What each format is, one row a format in the order offered.
struct ExportFormatRow {
  ExportFormat format;
  std::string_view name;    // on the command line: "wav16"
  std::string_view title;   // in the export window: "WAV 16-bit"
  std::string_view suffix;  // the file name extension, without the dot
  int wavSampleBytes;       // the bytes a WAV file takes per sample; 0 when compressed
  int integerBits;          // the significant bits of an integer format; 0 for a real one
};

inline constexpr std::array<ExportFormatRow, 5> kExportFormatRows{{
    {ExportFormat::Wav16, "wav16", "WAV 16-bit", "wav", 2, 16},
    {ExportFormat::Wav24, "wav24", "WAV 24-bit", "wav", 3, 24},
    {ExportFormat::Float, "float", "WAV 32-bit float", "wav", 4, 0},
    {ExportFormat::Flac, "flac", "FLAC", "flac", 0, 16},
    {ExportFormat::Ogg, "ogg", "Ogg Vorbis", "ogg", 0, 0},
}};

inline constexpr std::array kExportFormats = [] {
  std::array<ExportFormat, kExportFormatRows.size()> formats{};
  for (std::size_t i = 0; i < formats.size(); ++i) formats[i] = kExportFormatRows[i].format;
  return formats;
}();

const ExportFormatRow& formatRow(ExportFormat format);
// The image's own rate first: exporting at it resamples nothing.
inline constexpr std::array kExportRates{kImageSampleRate, 44100, 48000};

// A level in dBFS the user may choose: the span offered, the step between
// neighbouring choices, and the level taken when none is given.
struct LevelChoice {
  double lowest;
  double highest;
  double step;
  int decimals;
  double usual;
};
// The quietest 16-bit sample (1 in 32768) lies at -90.3 dBFS: a threshold
// below it keeps every sample that is not zero.
inline constexpr LevelChoice kTrimLevels{
    .lowest = -96.0, .highest = 0.0, .step = 1.0, .decimals = 1, .usual = -60.0};
inline constexpr LevelChoice kNormalizeLevels{
    .lowest = -40.0, .highest = 0.0, .step = 0.5, .decimals = 1, .usual = -1.0};

struct ExportSettings {
  ExportFormat format = ExportFormat::Wav16;
  int rate = kExportRates[0];
  // Leading and trailing samples below this level are dropped.
  std::optional<double> trimDb{};
  // The loudest sample is scaled to this level.
  std::optional<double> normalizeDb{};
  // The DC offset is removed (see offset.h). Off unless asked for: without
  // other choices an export keeps the rendered samples as they are.
  bool removeOffset = false;

  bool operator==(const ExportSettings&) const = default;
};

// What an export offers first: the image's own rate, 16-bit WAV, the silence
// trimmed at the usual level, not normalised.
inline constexpr ExportSettings kFirstExportChoices{.trimDb = kTrimLevels.usual};

// Throws ExportError for a rate not in kExportRates or a level that is not a
// number at most 0 dBFS.
void validate(const ExportSettings& settings);

inline std::string_view formatName(ExportFormat format) { return formatRow(format).name; }
inline std::string_view formatTitle(ExportFormat format) { return formatRow(format).title; }
inline std::string_view formatSuffix(ExportFormat format) { return formatRow(format).suffix; }
std::optional<ExportFormat> formatNamed(std::string_view name);

}  // namespace vortsg
