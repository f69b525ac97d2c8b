#pragma once
// Export of the rendered image for game engines: trimmed, resampled,
// normalised and encoded as the settings say. The image, the records and the
// numeric mode stay as they are.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "export/export_settings.h"

namespace vortsg {

// The bytes of the exported file. Throws ExportError.
std::vector<std::uint8_t> exportImage(std::span<const std::uint8_t> image,
                                      const ExportSettings& settings);

// Writes the export to path as a whole or not at all: on failure the file
// that was there is left as it was. Throws ExportError or IoError.
void exportImageFile(const std::string& path, std::span<const std::uint8_t> image,
                     const ExportSettings& settings);

}  // namespace vortsg
