#pragma once
// What an export produces: file format, sample rate, and the optional trim
// and peak normalisation, both in dBFS (relative to kFullScale).
#include <array>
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

inline constexpr std::array kExportFormats{ExportFormat::Wav16, ExportFormat::Wav24,
                                           ExportFormat::Float, ExportFormat::Flac,
                                           ExportFormat::Ogg};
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

  bool operator==(const ExportSettings&) const = default;
};

// What an export offers first: the image's own rate, 16-bit WAV, the silence
// trimmed at the usual level, not normalised.
inline constexpr ExportSettings kFirstExportChoices{.trimDb = kTrimLevels.usual};

// Throws ExportError for a rate not in kExportRates or a level that is not a
// number at most 0 dBFS.
void validate(const ExportSettings& settings);

// "wav16", "wav24", "float", "flac", "ogg".
std::string_view formatName(ExportFormat format);
// "WAV 16-bit", "WAV 24-bit", "WAV 32-bit float", "FLAC", "Ogg Vorbis".
std::string_view formatTitle(ExportFormat format);
// The file name extension, without the dot: "wav", "flac", "ogg".
std::string_view formatSuffix(ExportFormat format);
std::optional<ExportFormat> formatNamed(std::string_view name);

}  // namespace vortsg
