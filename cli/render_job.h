#pragma once
#include <iosfwd>
#include <optional>
#include <string>

#include "export/export_settings.h"
#include "patch/patch_file.h"
#include "sound/image_store.h"

namespace vortsg {

// The name that stands for standard input as IN and for standard output as OUT.
inline constexpr const char* kStandardStream = "-";

// One image store for the whole run, so that successive renders behave like
// successive Generates of the program.
class RenderJob {
 public:
  // Renders one patch file and writes the WAV image, or its export when
  // exportAs is given, to one file. Prints "IN: MESSAGE" to err ("IN: MESSAGE
  // writing OUT" when the output cannot be written) and leaves no output file
  // when it fails. Returns success.
  bool renderFile(const std::string& in, const std::string& out,
                  const std::optional<ExportSettings>& exportAs, std::ostream& err);

  // The record dump of one patch file, or nothing after printing
  // "IN: MESSAGE" to err.
  std::optional<std::string> dumpText(const std::string& in, std::ostream& err);

 private:
  ImageStore images_;
};

// The patch of one patch file, or nothing after printing "IN: MESSAGE" to
// err.
std::optional<Patch> loadPatch(const std::string& in, std::ostream& err);

// How IN and OUT appear in messages.
std::string streamName(const std::string& path, const char* standardName);

}  // namespace vortsg
