#include "random/categories.h"

#include <array>

namespace vortsg {
namespace {

constexpr std::array<CategoryInfo, 10> kCategories{{
    {Category::Pickup, "pickup", "Pickup/coin"},
    {Category::Laser, "laser", "Laser/shoot"},
    {Category::Explosion, "explosion", "Explosion"},
    {Category::Hit, "hit", "Hit/hurt"},
    {Category::Jump, "jump", "Jump"},
    {Category::Blip, "blip", "Blip/select"},
    {Category::PowerUp, "powerup", "Power-up"},
    {Category::Alarm, "alarm", "Alarm/siren"},
    {Category::Phrase, "phrase", "Musical phrase"},
    {Category::Arpeggio, "arpeggio", "Arpeggio"},
}};

}  // namespace

std::span<const CategoryInfo> categories() { return kCategories; }

const CategoryInfo& infoOf(Category category) {
  return kCategories[static_cast<std::size_t>(category)];
}

std::optional<Category> categoryNamed(std::string_view name) {
  for (const auto& info : kCategories)
    if (info.name == name) return info.category;
  return std::nullopt;
}

}  // namespace vortsg
