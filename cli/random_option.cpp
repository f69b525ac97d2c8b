/*
 * Parses the arguments after --random and then either lists the categories or draws a patch of the
 * named category from a seed and saves its record bytes to OUT. Nothing is printed here: the text
 * and status come back in an OptionOutcome, and main decides where each part goes. Argument
 * problems carry status 2, and a failed draw or save carries status 1.
 */
#include "random_option.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

#include "patch/file_io.h"
#include "random/categories.h"
#include "random/fresh_seed.h"
#include "random/randomize.h"

namespace vortsg {
namespace {

// Pads every name to the longest name plus two spaces so the titles line up; with names "bass" and
// "pad", width is 4 and "pad" gets 4 + 2 - 3 = 3 spaces.
std::string categoryList() {
  std::size_t width = 0;
  for (const auto& c : categories()) width = std::max(width, c.name.size());
  std::string list;
  for (const auto& c : categories())
    list += std::string(c.name) + std::string(width + 2 - c.name.size(), ' ') +
            std::string(c.title) + '\n';
  return list;
}

// from_chars takes no sign, space or '+' for an unsigned value, so "-1" fails, and a value above
// the 64-bit range gives an error code. The check at != end also refuses trailing text, so "12x"
// is no seed.
std::optional<std::uint64_t> seedOf(const std::string& text) {
  std::uint64_t seed = 0;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, seed);
  if (text.empty() || ec != std::errc() || at != end) return std::nullopt;
  return seed;
}

// The fields are in the order status, out, usageError, error, so this sets only the usage message.
OptionOutcome usage(std::string why) { return {2, "", std::move(why), ""}; }

}  // namespace

OptionOutcome runRandomOption(const std::vector<std::string>& args) {
  // "list" counts only as the sole argument.
  if (args.size() == 1 && args[0] == "list") return {0, categoryList(), "", ""};
  if (args.empty()) return usage("--random needs a category (--random list shows them)");
  const auto category = categoryNamed(args[0]);
  if (!category) return usage("unknown category " + args[0] + " (--random list shows them)");

  std::optional<std::uint64_t> seed;
  std::optional<std::string> out;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--seed") {
      // A second --seed, or a --seed with nothing after it, is refused before anything is read.
      if (seed || i + 1 == args.size()) return usage("--seed needs one number");
      seed = seedOf(args[++i]);
      if (!seed)
        return usage("--seed needs a whole number from 0 to 18446744073709551615, not '" + args[i] +
                     "'");
    } else if (args[i].size() > 1 && args[i][0] == '-') {
      // A lone "-" passes this test and is taken as OUT.
      return usage("unknown option " + args[i]);
    } else if (out) {
      return usage("--random writes one file");
    } else {
      out = args[i];
    }
  }
  if (!out) return usage("--random needs a file to write, ending in .vrt or .mlk");
  const auto kind = patchKindOfName(*out);
  if (!kind)
    return usage("the file --random writes must end in .vrt (VORT mode) or .mlk (MELKO mode): " +
                 *out);

  // Only a seed chosen here is reported, so that the same patch can be drawn again with --seed.
  const bool chosen = !seed;
  const std::uint64_t s = chosen ? freshSeed() : *seed;
  try {
    const Patch patch = drawPatch(*category, *kind, s);
    saveFile(*out, recordBytes(patch));
  } catch (const ProgramError& e) {
    // The message names OUT because drawing and saving both end in that file.
    return {1, "", "", *out + ": " + e.what()};
  }
  return {0, chosen ? "seed " + std::to_string(s) + '\n' : "", "", ""};
}

}  // namespace vortsg
