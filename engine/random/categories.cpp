/*
 * Keeps a fixed table of the ten sound categories, each with its command-line name, menu title and
 * one-shot flag. Entries are looked up by enum value or by name.
 */
#include "random/categories.h"

#include <array>

namespace vortsg {
namespace {

// infoOf indexes this table by the enum value, so the rows must stay in the enum's order.
constexpr std::array<CategoryInfo, 10> kCategories{{
    {Category::Pickup, "pickup", "Pickup/coin", true},
    {Category::Laser, "laser", "Laser/shoot", true},
    {Category::Explosion, "explosion", "Explosion", true},
    {Category::Hit, "hit", "Hit/hurt", true},
    {Category::Jump, "jump", "Jump", true},
    {Category::Blip, "blip", "Blip/select", true},
    {Category::PowerUp, "powerup", "Power-up", true},
    {Category::Alarm, "alarm", "Alarm/siren", false},
    {Category::Phrase, "phrase", "Musical phrase", false},
    {Category::Arpeggio, "arpeggio", "Arpeggio", false},
}};

}  // namespace

std::span<const CategoryInfo> categories() { return kCategories; }

const CategoryInfo& infoOf(Category category) {
  return kCategories[static_cast<std::size_t>(category)];
}

// The match is exact and case-sensitive: "Laser" gives nullopt. The scan is linear over ten rows.
std::optional<Category> categoryNamed(std::string_view name) {
  for (const auto& info : kCategories)
    if (info.name == name) return info.category;
  return std::nullopt;
}

}  // namespace vortsg
