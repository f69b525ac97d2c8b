/*
 * Reads a patch from a file or from standard input, renders it with the job's one image store, and
 * can turn the image into an export. It then writes the bytes to a file or to standard output.
 * Every failure becomes one line on err, so callers see only a success flag or an empty result.
 */
#include "render_job.h"

#include <unistd.h>

#include <ostream>
#include <span>
#include <vector>

#include "export/export_image.h"
#include "patch/file_io.h"
#include "patch/patch_file.h"
#include "patch/record_dump.h"

namespace vortsg {
namespace {

// The name "-" reads the patch from standard input instead of opening a file of that name.
Patch readPatch(const std::string& in) {
  return in == kStandardStream ? readPatchStream(STDIN_FILENO) : readPatchFile(in);
}

}  // namespace

// For example, "-" with "standard input" gives "standard input", and "a.vrt" stays "a.vrt".
std::string streamName(const std::string& path, const char* standardName) {
  return path == kStandardStream ? standardName : path;
}

bool RenderJob::renderFile(const std::string& in, const std::string& out,
                           const std::optional<ExportSettings>& exportAs, std::ostream& err) {
  const std::string inName = streamName(in, "standard input");
  try {
    const Patch patch = readPatch(in);
    if (patch.kind == PatchKind::Vort) {
      // Rendering goes through images_, so each render starts from the state the previous render
      // left.
      images_.renderVort(patch.vort);
    } else {
      images_.renderMelko(patch.melko);
    }
    std::span<const std::uint8_t> bytes = images_.image();
    std::vector<std::uint8_t> exported;
    // The span in bytes views exported, which must stay alive in this scope until the write is
    // done.
    if (exportAs) {
      exported = exportImage(bytes, *exportAs);
      bytes = exported;
    }
    // Only write errors are caught here. Errors in reading, rendering or exporting reach the outer
    // catch, whose message names only the input.
    try {
      if (out == kStandardStream) {
        writeAll(STDOUT_FILENO, bytes);
      } else {
        saveFile(out, bytes);
      }
    } catch (const IoError& e) {
      // Name the output, or the message would seem to be about the input.
      err << inName << ": " << e.what() << " writing " << streamName(out, "standard output")
          << '\n';
      return false;
    }
    return true;
  } catch (const ProgramError& e) {
    err << inName << ": " << e.what() << '\n';
  }
  return false;
}

std::optional<std::string> RenderJob::dumpText(const std::string& in, std::ostream& err) {
  const auto patch = loadPatch(in, err);
  if (!patch) return std::nullopt;
  return patch->kind == PatchKind::Vort ? DumpVORTStruct(patch->vort)
                                        : DumpMELKOStruct(patch->melko);
}

// dumpText and main's --emit-c share this, so a failed read prints the same "IN: MESSAGE" line in
// every mode.
std::optional<Patch> loadPatch(const std::string& in, std::ostream& err) {
  try {
    return readPatch(in);
  } catch (const ProgramError& e) {
    err << streamName(in, "standard input") << ": " << e.what() << '\n';
  }
  return std::nullopt;
}

}  // namespace vortsg
