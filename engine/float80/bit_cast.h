#pragma once
// std::bit_cast, which not every standard library has yet (Emscripten's
// libc++ lacks it); the compilers' builtin is the same operation.
namespace vortsg::float80 {

template <typename To, typename From>
constexpr To bitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  return __builtin_bit_cast(To, from);
}

}  // namespace vortsg::float80
