/*
 * Walks the arguments once, left to right, sorting each into the patch path, one of the program's
 * own options, or a toolkit option that is skipped so QApplication can read it later. The first
 * help or version option, or the first mistake, decides the result by itself, so no later argument
 * is looked at. After "--" every argument is taken as a file name.
 */
#include "startup/command_line.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace vortsg {
namespace {

// Options QApplication reads itself, with one dash or two.
constexpr std::array<std::string_view, 11> kToolkitOptionsWithValue = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "style",           "stylesheet",         "display",
};
constexpr std::array<std::string_view, 3> kToolkitFlags = {"reverse", "nograb", "dograb"};

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

CommandLine usageError(std::string why) {
  return {CommandLine::Action::UsageError, std::nullopt, std::move(why)};
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine result;
  bool onlyFilesFollow = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" is too short to be an option, so it becomes the patch path; after "--" even "-x"
    // does.
    const bool option = !onlyFilesFollow && arg.size() > 1 && arg[0] == '-';
    if (!option) {
      // A second file name fails, as in "a.vrt b.mlk".
      if (result.patch) return usageError("only one patch file can be opened at a time");
      result.patch = arg;
      continue;
    }
    if (arg == "--help" || arg == "-h") return {CommandLine::Action::Help, std::nullopt, {}};
    if (arg == "--version") return {CommandLine::Action::Version, std::nullopt, {}};
    if (arg == "--") {
      onlyFilesFollow = true;
      continue;
    }
    std::string_view name(arg);
    // Toolkit names take one dash or two, so "-style" and "--style" both match "style"; "---style"
    // leaves "-style", which matches nothing.
    name.remove_prefix(name.starts_with("--") ? 2 : 1);
    if (contains(kToolkitFlags, name)) continue;
    if (contains(kToolkitOptionsWithValue, name)) {
      // Skips the option's value as well; "-style" as the last argument has none and is an error.
      if (++i == args.size()) return usageError(arg + " needs a value");
      continue;
    }
    return usageError("unknown option " + arg);
  }
  return result;
}

}  // namespace vortsg
