/*
 * Converts slider positions into the values they store and values into label text. Each quotient
 * and sum is formed with real() and Real before it is widened to double, so the process-wide
 * numeric mode applies to it.
 */
#include "controls/control_values.h"

#include "sound/primitives.h"
#include "text/format_general.h"

namespace vortsg {

double coarseFilterValue(int position, int max) {
  return static_cast<double>(real(position) / real(max));
}

double fineFilterOffset(int position, int max) {
  return static_cast<double>(real(position) / real(max) / Real(100.0));
}

double loopEnvelopeFall(int position, int max) {
  return static_cast<double>(real(position) / real(max) * Real(3.0));
}

double volumeValue(int position, int max) {
  return static_cast<double>(real(3 * position) / real(max));
}

double echoFeedback(int position, int max) {
  return static_cast<double>(real(position) / real(max));
}

std::string filterLabel(double coarse, double fine, std::string_view separator) {
  return FormatGeneral(real(coarse) + real(fine), 8, separator);
}

std::string valueLabel(double value, std::string_view separator) {
  return FormatGeneral(value, 5, separator);
}

std::uint8_t waveTypeValue(int itemIndex) {
  // An index outside 0..7 gives 0, so no item (-1) clears the byte; index 2, for example, gives 1
  // << 2 = 4.
  if (itemIndex < 0 || itemIndex >= 8) return 0;
  return static_cast<std::uint8_t>(1u << itemIndex);
}

}  // namespace vortsg
