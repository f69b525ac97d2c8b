#include "widgets/decimal_separator.h"

#include <QString>
#include <clocale>

namespace vortsg {

// QApplication has set the C library's locale from the environment.
std::string decimalSeparator() {
  const char* separator = std::localeconv()->decimal_point;
  if (separator == nullptr || *separator == '\0') return ".";
  return QString::fromLocal8Bit(separator).toStdString();
}

}  // namespace vortsg
