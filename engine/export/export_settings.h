#pragma once
// What an export produces: file format, sample rate, and the optional trim
// and peak normalisation, both in dBFS (0 dBFS = a sample of magnitude 32768).
#include <array>
#include <optional>
#include <string_view>

#include "program_error.h"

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
inline constexpr std::array kExportRates{32000, 44100, 48000};

struct ExportSettings {
  ExportFormat format = ExportFormat::Wav16;
  int rate = kExportRates[0];
  // Leading and trailing samples below this level are dropped.
  std::optional<double> trimDb{};
  // The loudest sample is scaled to this level.
  std::optional<double> normalizeDb{};

  bool operator==(const ExportSettings&) const = default;
};

// Throws ExportError for a rate not in kExportRates or a level that is not a
// number at most 0 dBFS.
void validate(const ExportSettings& settings);

// "wav16", "wav24", "float", "flac", "ogg".
std::string_view formatName(ExportFormat format);
std::optional<ExportFormat> formatNamed(std::string_view name);

}  // namespace vortsg
