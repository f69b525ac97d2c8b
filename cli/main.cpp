// vortsg-render: renders patch files to WAV files in scripts and builds.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "render_job.h"

namespace {

constexpr const char* kUsage =
    "usage: vortsg-render IN OUT [IN OUT ...] | --dump IN [IN ...] | --help\n";

constexpr const char* kHelp =
    "vortsg-render - render VORT/MELKO patch files to WAV files\n"
    "\n"
    "  vortsg-render IN OUT [IN OUT ...]\n"
    "      Render each patch file IN and write the WAV image to OUT (16-bit mono\n"
    "      PCM, 32000 Hz). The pairs run in order in one process, like successive\n"
    "      Generates in the program: each renderer's noise continues from the\n"
    "      previous render of its kind, and after the first MELKO render the\n"
    "      process computes in truncating single precision, so a later VORT\n"
    "      render may differ from the same render made before it. A\n"
    "      floating-point error puts the start-up precision back.\n"
    "      The kind of a patch file is decided by its size alone: exactly 123\n"
    "      bytes is a VORT patch, any other size a MELKO patch made of its first\n"
    "      103 bytes. The record is rendered exactly as stored. A record renders\n"
    "      loop iterations + 1 passes of 1.765 s each (at most 256).\n"
    "      A pair that fails prints 'IN: MESSAGE' on standard error and leaves\n"
    "      no OUT file behind (an existing OUT is left as it was); the other\n"
    "      pairs still run.\n"
    "\n"
    "  vortsg-render --dump IN [IN ...]\n"
    "      Print the record dump of each patch file, as the debug log shows it.\n"
    "\n"
    "  vortsg-render --help\n"
    "      Show this text.\n"
    "\n"
    "Exit status: 0 when everything succeeded, 1 when any file failed,\n"
    "2 for a usage error.\n";

int usageError(const std::string& why) {
  std::cerr << "vortsg-render: " << why << '\n' << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--help") {
    std::cout << kHelp;
    return 0;
  }
  if (args.empty()) return usageError("no files given");
  const bool dump = args[0] == "--dump";
  if (dump) args.erase(args.begin());
  for (const auto& a : args)
    if (a.size() > 1 && a[0] == '-') return usageError("unknown option " + a);
  if (args.empty()) return usageError("--dump needs at least one file");
  if (!dump && args.size() % 2 != 0) return usageError("every input needs an output file");

  vortsg::RenderJob job;
  bool ok = true;
  if (dump) {
    for (const auto& in : args) ok = job.dumpFile(in, std::cout, std::cerr) && ok;
  } else {
    for (std::size_t i = 0; i < args.size(); i += 2)
      ok = job.renderFile(args[i], args[i + 1], std::cerr) && ok;
  }
  std::cout.flush();
  return ok ? 0 : 1;
}
