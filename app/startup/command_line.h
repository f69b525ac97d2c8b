#pragma once
// The arguments of vortsg, read before the window system is needed so that
// --help, --version and mistakes are answered without a display.
#include <optional>
#include <string>
#include <vector>

namespace vortsg {

struct CommandLine {
  enum class Action { Run, Help, Version, UsageError };
  Action action = Action::Run;
  std::optional<std::string> patch;  // Run: the patch file to load at start
  std::string error;                 // UsageError: what was wrong
};

// `args` without the program name. The toolkit's own options (-platform,
// -style, -session, ...) pass through untouched for it to read.
CommandLine parseCommandLine(const std::vector<std::string>& args);

inline constexpr const char* kUsage = "usage: vortsg [PATCH] | --help | --version\n";

inline constexpr const char* kHelp =
    "vortsg - the VORT/MELKO Sound Generator\n"
    "\n"
    "  vortsg [PATCH]\n"
    "      Open the window. With PATCH, load that patch file (.vrt or .mlk)\n"
    "      as Load does; a file that cannot be loaded is reported and the\n"
    "      window starts as usual.\n"
    "\n"
    "  vortsg --help       Show this text.\n"
    "  vortsg --version    Show the version.\n"
    "\n"
    "In the window, Z generates and plays the sound and X stops it. Patch\n"
    "files dropped on the window load as with Load.\n"
    "\n"
    "Exit status: 0 normally, 1 without a display, 2 for a usage error.\n";

}  // namespace vortsg
