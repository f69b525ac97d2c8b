/*
 * Pulls export options out of a command line in place and leaves every other argument, such as
 * file names, in order for the caller. OptionReader walks the arguments with at_, erasing each
 * recognised option and its value instead of advancing, so at_ only moves past arguments it keeps.
 * A repeated option is an error. After the scan, the engine's validate checks the rate and levels,
 * and exportFor picks a format from the options or the output file's extension.
 */
#include "export_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

namespace vortsg {
namespace {

template <typename Number>
std::optional<Number> numberIn(std::string_view text) {
  Number value{};
  const char* end = text.data() + text.size();
  // from_chars must consume the whole text: "48000" reads, while "48k" and " 48" do not.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::string formatList() {
  std::string list;
  for (ExportFormat f : kExportFormats)
    list += (list.empty() ? "" : ", ") + std::string(formatName(f));
  return list;
}

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Reads the options one argument at a time.
class OptionReader {
 public:
  explicit OptionReader(std::vector<std::string>& args) : args_(args) {}

  ExportOptions read() {
    while (at_ < args_.size()) {
      const std::string& arg = args_[at_];
      const std::size_t equals = arg.find('=');
      // Both "--rate=44100" and "--rate 44100" work: the name is the text before '=', and
      // inlineValue_ holds the rest if there is an '='.
      name_ = arg.substr(0, equals);
      inlineValue_ =
          equals == std::string::npos ? std::nullopt : std::optional(arg.substr(equals + 1));
      if (name_ == "--format") {
        set(options_.format, readFormat());
      } else if (name_ == "--rate") {
        set(options_.rate, readRate());
      } else if (name_ == "--trim") {
        set(options_.trimDb, readLevel(kTrimLevels.usual));
      } else if (name_ == "--normalize") {
        set(options_.normalizeDb, readLevel(kNormalizeLevels.usual));
      } else if (name_ == "--remove-dc") {
        if (inlineValue_) throw OptionError(name_ + " takes no value");
        if (options_.removeDc)
          throw OptionError(name_ + " is given twice (options apply to every pair)");
        options_.removeDc = true;
        // Erasing without advancing leaves at_ on the next argument.
        args_.erase(args_.begin() + static_cast<std::ptrdiff_t>(at_));
      } else {
        // Unknown arguments stay in place for the caller.
        ++at_;
        continue;
      }
    }
    // The engine's own checks, with its words.
    try {
      // Without --rate, the first of kExportRates is checked, the same default exportFor uses.
      validate({.rate = options_.rate.value_or(kExportRates[0]),
                .trimDb = options_.trimDb,
                .normalizeDb = options_.normalizeDb});
    } catch (const ExportError& e) {
      // Engine errors are re-thrown as OptionError so the caller handles a single error type.
      throw OptionError(e.what());
    }
    return options_;
  }

 private:
  // Removes the option at at_, and its value if it was given separately.
  std::string takeValue() {
    args_.erase(args_.begin() + static_cast<std::ptrdiff_t>(at_));
    if (inlineValue_) return *inlineValue_;
    // An option given as the last argument has no value to take.
    if (at_ == args_.size()) throw OptionError(name_ + " needs a value");
    std::string value = args_[at_];
    args_.erase(args_.begin() + static_cast<std::ptrdiff_t>(at_));
    return value;
  }

  ExportFormat readFormat() {
    const std::string value = takeValue();
    const auto format = formatNamed(value);
    if (!format)
      throw OptionError("--format must be one of " + formatList() + ", not '" + value + "'");
    return *format;
  }

  int readRate() {
    const std::string value = takeValue();
    const auto rate = numberIn<int>(value);
    if (!rate)
      throw OptionError("--rate needs a number of samples per second, not '" + value + "'");
    return *rate;
  }

  // The level is optional: a following argument that is no number is a file.
  double readLevel(double fallback) {
    // Without '=', the level is taken only when the next argument reads as a number. For example,
    // "--trim out.wav" uses the usual level and keeps out.wav, while "--trim -40 out.wav" uses
    // -40.
    if (!inlineValue_ && (at_ + 1 == args_.size() || !numberIn<double>(args_[at_ + 1]))) {
      args_.erase(args_.begin() + static_cast<std::ptrdiff_t>(at_));
      return fallback;
    }
    const std::string value = takeValue();
    const auto level = numberIn<double>(value);
    if (!level) throw OptionError(name_ + " needs a level in dBFS, not '" + value + "'");
    return *level;
  }

  template <typename T>
  void set(std::optional<T>& option, T value) {
    // Checking before assigning makes a second occurrence fail even when it gives the same value.
    if (option) throw OptionError(name_ + " is given twice (options apply to every pair)");
    option = value;
  }

  std::vector<std::string>& args_;
  std::size_t at_ = 0;
  std::optional<std::string> inlineValue_;
  std::string name_;
  ExportOptions options_;
};

}  // namespace

ExportOptions takeExportOptions(std::vector<std::string>& args) {
  return OptionReader(args).read();
}

std::optional<ExportSettings> exportFor(const ExportOptions& options, const std::string& out) {
  std::optional<ExportFormat> format = options.format;
  const std::string name = lowerCase(out);
  // Extensions match without regard to case, so "OUT.FLAC" gives FLAC. An explicit --format wins
  // over the extension.
  if (!format && name.ends_with(".flac")) format = ExportFormat::Flac;
  if (!format && name.ends_with(".ogg")) format = ExportFormat::Ogg;
  // No settings at all when neither the options nor the extension pick a format and options.any()
  // is false.
  if (!format && !options.any()) return std::nullopt;
  // Otherwise the defaults are 16-bit WAV and the first listed rate.
  return ExportSettings{.format = format.value_or(ExportFormat::Wav16),
                        .rate = options.rate.value_or(kExportRates[0]),
                        .trimDb = options.trimDb,
                        .normalizeDb = options.normalizeDb,
                        .removeOffset = options.removeDc};
}

}  // namespace vortsg
