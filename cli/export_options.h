#pragma once
// The export options of vortsg-render. They apply to every pair, wherever
// they stand on the command line.
#include <optional>
#include <string>
#include <vector>

#include "export/export_settings.h"
#include "program_error.h"

namespace vortsg {

// A command line that cannot be run; exit status 2.
class OptionError : public ProgramError {
 public:
  using ProgramError::ProgramError;
};

struct ExportOptions {
  std::optional<ExportFormat> format{};
  std::optional<int> rate{};
  std::optional<double> trimDb{};
  std::optional<double> normalizeDb{};
  bool removeDc = false;

  bool any() const { return format || rate || trimDb || normalizeDb || removeDc; }
};

// Takes the export options out of args, leaving the other arguments in their
// order. --trim and --normalize take the next argument as their level only if
// it is a number, and the usual level (kTrimLevels, kNormalizeLevels) without one;
// --remove-dc takes no value. Throws
// OptionError for an unknown format, a missing, repeated or unusable value.
ExportOptions takeExportOptions(std::vector<std::string>& args);

// How out is written: nothing for the exact image, otherwise the export.
// Without --format the format follows out's extension: .flac and .ogg are
// encoded as such, anything else (.wav, standard output) is the exact image
// unless another option asks for an export, which is then 16-bit WAV.
std::optional<ExportSettings> exportFor(const ExportOptions& options, const std::string& out);

}  // namespace vortsg
