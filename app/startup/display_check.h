#pragma once
// Whether the window system can be reached at all, decided before the GUI
// starts (which would otherwise abort without a clear word).
#include <functional>

namespace vortsg {

// True when DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM names something.
bool displayConfigured(const std::function<const char*(const char*)>& getenv);

inline constexpr const char* kNoDisplayMessage =
    "vortsg: no display found; this program needs a graphical display "
    "(set DISPLAY or WAYLAND_DISPLAY)";

}  // namespace vortsg
