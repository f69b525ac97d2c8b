/*
 * Appends a full stop when it is missing; an empty message becomes a lone ".".
 */
#include "controls/error_text.h"

namespace vortsg {

std::string errorBoxText(std::string message) {
  if (message.empty() || message.back() != '.') message += '.';
  return message;
}

}  // namespace vortsg
