#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "sound/melko_renderer.h"
#include "sound/vort_renderer.h"

namespace vortsg {

// One renderer of each kind and one image buffer for the whole run, so that
// successive renders behave like successive Generates of the program.
class RenderJob {
 public:
  RenderJob();

  // Renders one patch file into one WAV file. Prints "IN: MESSAGE" to err
  // ("IN: MESSAGE writing OUT" when the output cannot be written) and leaves
  // no output file when it fails. Returns success.
  bool renderFile(const std::string& in, const std::string& out, std::ostream& err);

  // Prints the record dump of one patch file to out. Returns success.
  bool dumpFile(const std::string& in, std::ostream& out, std::ostream& err);

 private:
  VortRenderer vort_;
  MelkoRenderer melko_;
  std::vector<std::uint8_t> image_;
};

}  // namespace vortsg
