#pragma once
// The kinds of sound Randomize can draw.
#include <optional>
#include <span>
#include <string_view>

namespace vortsg {

enum class Category {
  Pickup,
  Laser,
  Explosion,
  Hit,
  Jump,
  Blip,
  PowerUp,
  Alarm,
  Phrase,
  Arpeggio,
};

struct CategoryInfo {
  Category category;
  std::string_view name;   // one word, for the command line
  std::string_view title;  // for menus
  // A sound effect that ends well within its pass; the musical categories
  // may fill theirs.
  bool oneShot;
};

// Every category, in menu order. Both modes can make each of them.
std::span<const CategoryInfo> categories();
const CategoryInfo& infoOf(Category category);
std::optional<Category> categoryNamed(std::string_view name);

}  // namespace vortsg
