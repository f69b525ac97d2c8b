#pragma once
// Texts cross between the engine (UTF-8 std::string) and the window (QString)
// through text().
#include <QString>
#include <string>
#include <string_view>

namespace vortsg {

inline QString text(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
// A literal is read as UTF-8 here, never by QString's own conversion.
inline QString text(const char* s) { return text(std::string_view(s)); }
inline std::string text(const QString& s) { return s.toStdString(); }

}  // namespace vortsg
