// vortsg-render: renders patch files to WAV files (or exports them for game
// engines) in scripts and builds.
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "emit_c.h"
#include "export_options.h"
#include "patch/file_io.h"
#include "patch/patch_file.h"
#include "random_option.h"
#include "render_job.h"

namespace {

// Printed on standard error after each usage error's own message.
constexpr const char* kUsage =
    "usage: vortsg-render [EXPORT OPTIONS] IN OUT [IN OUT ...] | --dump IN [IN ...]\n"
    "       | --random CATEGORY [--seed N] OUT.vrt|OUT.mlk | --random list\n"
    "       | --emit-c NAME IN\n"
    "       | --help | --version\n";

// The version comes from the VORTSG_VERSION macro, joined to the text by string-literal
// concatenation at compile time.
constexpr const char* kVersion = "vortsg-render " VORTSG_VERSION "\n";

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
    "      An OUT is saved as the program saves: a symbolic link is followed to\n"
    "      the file it names, a file you may not write is refused, and a device\n"
    "      or FIFO (such as /dev/null) is written in place. An OUT ending in\n"
    "      .vrt or .mlk is refused before anything runs: IN and OUT are most\n"
    "      likely swapped. (--random is the option that writes patches.)\n"
    "\n"
    "  -   as IN reads the patch from standard input, as OUT writes the image\n"
    "      to standard output; each can be used once.\n"
    "\n"
    "Export options write a file for game engines instead of the exact image.\n"
    "They apply to every pair, wherever they stand; each can be given once.\n"
    "An OUT ending in .flac or .ogg is exported as FLAC or Ogg Vorbis even\n"
    "without options. Without export options any other OUT, .wav included,\n"
    "gets the exact image; with them it gets a 16-bit WAV export.\n"
    "  --format wav16|wav24|float|flac|ogg\n"
    "      16-bit, 24-bit or 32-bit float WAV, FLAC or Ogg Vorbis.\n"
    "  --rate 32000|44100|48000\n"
    "      The sample rate; the image's own 32000 resamples nothing.\n"
    "  --trim [DB]\n"
    "      Drop the leading and trailing samples below DB dBFS (default -60),\n"
    "      measured without the DC offset, and fade the cut ends out over 5 ms.\n"
    "      A sound that is silent throughout fails.\n"
    "  --normalize [DB]\n"
    "      Scale the loudest sample to DB dBFS (default -1).\n"
    "      DB, 0 or below, is taken from the next argument only if that is a\n"
    "      number; --trim=DB and --normalize=DB say it in one argument.\n"
    "      A bad value is refused (exit status 2) before any pair runs.\n"
    "  --remove-dc\n"
    "      Remove the DC offset (a high-pass at 5 Hz).\n"
    "\n"
    "  vortsg-render --dump IN [IN ...]\n"
    "      Print the record dump of each patch file, as the debug log shows it.\n"
    "\n"
    "  vortsg-render --random CATEGORY [--seed N] OUT\n"
    "      Draw a patch of the category and save it to OUT, which must end in\n"
    "      .vrt (a VORT patch) or .mlk (a MELKO patch). The same category, seed\n"
    "      and kind always give the same patch; N is a whole number from 0 to\n"
    "      18446744073709551615. Without --seed a seed is chosen and printed as\n"
    "      'seed N'. A drawn patch renders without an error, peaks above -24\n"
    "      dBFS and clips at most 1 % of its samples, and every value lies\n"
    "      within its slider.\n"
    "\n"
    "  vortsg-render --random list\n"
    "      Print the categories, one a line: its name, then what it makes.\n"
    "\n"
    "  vortsg-render --emit-c NAME IN\n"
    "      Print patch file IN as C source: an array NAME (a C identifier) of\n"
    "      its record bytes, 123 for a VORT patch and 103 for a MELKO patch,\n"
    "      for a game that compiles its sounds in and renders them with\n"
    "      libvortsg (vortsg_render_wav). IN may be - for standard input.\n"
    "\n"
    "  vortsg-render --help\n"
    "      Show this text.\n"
    "\n"
    "  vortsg-render --version\n"
    "      Show the program's name and version.\n"
    "\n"
    "Exit status: 0 when everything succeeded, 1 when any file failed or\n"
    "standard output could not be written, 2 for a usage error.\n";

// Prints "vortsg-render: WHY" and the usage text on standard error. It returns exit status 2, so
// each caller can just return its result.
int usageError(const std::string& why) {
  std::cerr << "vortsg-render: " << why << '\n' << kUsage;
  return 2;
}

// Written without a buffer, so that a full disk or a reader that went away is
// seen and reported instead of lost.
bool printOut(std::string_view text) {
  // Only an IoError from writeAll is reported here. A false result makes the caller exit with
  // status 1.
  try {
    // The span views the characters of text where they are, as bytes.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    vortsg::writeAll(STDOUT_FILENO, {bytes, text.size()});
    return true;
  } catch (const vortsg::IoError& e) {
    std::cerr << "vortsg-render: " << e.what() << " writing standard output\n";
    return false;
  }
}

// True when patchKindOfName gives a patch kind for the name; this is how an OUT named like a patch
// file is refused.
bool isPatchName(const std::string& path) { return vortsg::patchKindOfName(path).has_value(); }

// Checks the file arguments that remain after the export options and --dump are taken out. It
// returns the first problem's message, or nothing.
std::optional<std::string> argumentError(const std::vector<std::string>& args, bool dump) {
  // The test a.size() > 1 lets a lone "-" through as a stream name; any other argument that starts
  // with '-' is an unknown option here.
  for (const auto& a : args)
    if (a.size() > 1 && a[0] == '-') return "unknown option " + a;
  if (args.empty()) return dump ? "--dump needs at least one file" : "no files given";
  // In render mode the arguments are IN OUT pairs, so an odd count such as "a.vrt b.wav c.vrt" (3)
  // leaves the last IN without an OUT.
  if (!dump && args.size() % 2 != 0) return "every input needs an output file";
  int inputsFromStdin = 0;
  int outputsToStdout = 0;
  // In render mode even indices are inputs and odd indices are outputs; in dump mode every
  // argument is an input.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const bool isOutput = !dump && i % 2 == 1;
    if (args[i] == vortsg::kStandardStream) {
      ++(isOutput ? outputsToStdout : inputsFromStdin);
    } else if (isOutput && isPatchName(args[i])) {
      return "refusing to write an image to " + args[i] +
             ", a patch file name (are IN and OUT swapped?)";
    }
  }
  // Each "-" input reads the same single stream, and each "-" output writes the same single
  // stream.
  if (inputsFromStdin > 1) return "standard input (-) can be read only once";
  if (outputsToStdout > 1) return "only one OUT can be standard output (-)";
  return std::nullopt;
}

}  // namespace

// Runs one mode per invocation: --help, --version, --random, --emit-c, --dump or rendering pairs.
int main(int argc, char** argv) {
  // A closed pipe shows as a failed write, which is reported.
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  // --help and --version count only as the sole argument. Anywhere else, argumentError later
  // refuses them as unknown options.
  if (args.size() == 1 && args[0] == "--help") return printOut(kHelp) ? 0 : 1;
  if (args.size() == 1 && args[0] == "--version") return printOut(kVersion) ? 0 : 1;
  vortsg::ExportOptions options;
  try {
    // The export options are taken out wherever they stand before the first argument is looked at.
    // So "--rate 48000 --random ..." still reaches the --random branch and is refused there.
    options = vortsg::takeExportOptions(args);
  } catch (const vortsg::OptionError& e) {
    return usageError(e.what());
  }
  // This is reached when the command line held nothing but export options.
  if (args.empty()) return usageError("no files given");
  if (args[0] == "--random") {
    if (options.any()) return usageError("export options do not apply to --random");
    const auto r = vortsg::runRandomOption({args.begin() + 1, args.end()});
    if (!r.usageError.empty()) return usageError(r.usageError);
    // The error is printed before out, and r.status stays the exit status unless the write to
    // standard output fails.
    if (!r.error.empty()) std::cerr << r.error << '\n';
    if (!r.out.empty() && !printOut(r.out)) return 1;
    return r.status;
  }
  if (args[0] == "--emit-c") {
    if (options.any()) return usageError("export options do not apply to --emit-c");
    // The arguments must be exactly --emit-c, NAME and IN.
    if (args.size() != 3) return usageError("--emit-c needs a NAME and one patch file");
    if (!vortsg::isCIdentifier(args[1]))
      return usageError("--emit-c needs a C identifier as NAME, not '" + args[1] + "'");
    const auto patch = vortsg::loadPatch(args[2], std::cerr);
    // loadPatch has already printed "IN: MESSAGE".
    if (!patch) return 1;
    return printOut(vortsg::cArrayOf(args[1], *patch)) ? 0 : 1;
  }
  const bool dump = args[0] == "--dump";
  // Taking --dump out leaves args holding only the input files, as argumentError expects.
  if (dump) args.erase(args.begin());
  if (dump && options.any()) return usageError("export options do not apply to --dump");
  // Every argument check finishes before any file is read or written, so a usage error touches no
  // file.
  if (const auto why = argumentError(args, dump)) return usageError(*why);

  // One RenderJob serves every pair, so its image store carries state from one render to the next.
  vortsg::RenderJob job;
  bool ok = true;
  if (dump) {
    for (const auto& in : args) {
      // dumpText prints its own error. A failed file only clears ok, and the other files still
      // run.
      const auto text = job.dumpText(in, std::cerr);
      if (!text) {
        ok = false;
      } else if (!printOut(*text)) {
        // A failed write to standard output stops at once, since the later dumps could not be
        // delivered either.
        return 1;
      }
    }
  } else {
    // renderFile is evaluated before && ok, so every pair still runs after one fails. exportFor is
    // asked for each OUT because the format can follow that OUT's extension.
    for (std::size_t i = 0; i < args.size(); i += 2)
      ok = job.renderFile(args[i], args[i + 1], vortsg::exportFor(options, args[i + 1]),
                          std::cerr) &&
           ok;
  }
  // Status 1 when any file failed, 0 when all succeeded.
  return ok ? 0 : 1;
}
