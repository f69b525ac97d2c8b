#pragma once
// Encoding of a mono sound into the bytes of a sound file.
#include <cstdint>
#include <span>
#include <vector>

#include "export/export_settings.h"

namespace vortsg {

// Samples are real, full scale 1 (a 16-bit sample s is s / 32768). Integer
// formats round to nearest and clip; float and Ogg Vorbis keep what they are
// given. Throws ExportError if the encoder fails.
std::vector<std::uint8_t> encode(std::span<const float> samples, int rate, ExportFormat format);

// libsndfile's format and subtype for an export format.
int sndfileFormat(ExportFormat format);

}  // namespace vortsg
