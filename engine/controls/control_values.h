#pragma once
// What the main window's controls write and show. Every quotient and sum
// follows the process-wide NumericMode: in the truncating mode each one is
// cut toward zero to single precision before it is stored or shown.
#include <cstdint>
#include <string>
#include <string_view>

namespace vortsg {

// Coarse filter slider: Position / Max.
double coarseFilterValue(int position, int max);
// Fine filter slider: Position / Max / 100.
double fineFilterOffset(int position, int max);
// Loop envelope fall: (Position / Max) * 3.0, the quotient first.
double loopEnvelopeFall(int position, int max);
// Volume: (3 * Position) / Max, the integer product first.
double volumeValue(int position, int max);
// Echo feedback: Position / Max.
double echoFeedback(int position, int max);

// A filter value label: coarse + fine summed with the mode's precision (not
// rounded to a double first), written with 8 significant digits.
std::string filterLabel(double coarse, double fine, std::string_view separator = ".");
// The other value labels: 5 significant digits.
std::string valueLabel(double value, std::string_view separator = ".");

// Wave-type byte for a drop-down index: 1 << index kept to 8 bits; no item
// (-1) gives 0.
std::uint8_t waveTypeValue(int itemIndex);

}  // namespace vortsg
