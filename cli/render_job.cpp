#include "render_job.h"

#include <ostream>
#include <span>

#include "patch/file_io.h"
#include "patch/patch_file.h"
#include "patch/record_dump.h"

namespace vortsg {

RenderJob::RenderJob() : image_(kRenderBufferBytes) {}

bool RenderJob::renderFile(const std::string& in, const std::string& out, std::ostream& err) {
  try {
    const Patch patch = readPatchFile(in);
    const std::int32_t bytes = patch.kind == PatchKind::Vort ? vort_.render(patch.vort, image_)
                                                             : melko_.render(patch.melko, image_);
    try {
      writeFileAtomically(out, std::span(image_.data(), static_cast<std::size_t>(bytes)));
    } catch (const IoError& e) {
      // Name the output, or the message would seem to be about the input.
      err << in << ": " << e.what() << " writing " << out << '\n';
      return false;
    }
    return true;
  } catch (const ProgramError& e) {
    err << in << ": " << e.what() << '\n';
  }
  return false;
}

bool RenderJob::dumpFile(const std::string& in, std::ostream& out, std::ostream& err) {
  try {
    const Patch patch = readPatchFile(in);
    out << (patch.kind == PatchKind::Vort ? DumpVORTStruct(patch.vort)
                                          : DumpMELKOStruct(patch.melko));
    return true;
  } catch (const ProgramError& e) {
    err << in << ": " << e.what() << '\n';
  }
  return false;
}

}  // namespace vortsg
