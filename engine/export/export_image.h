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

// Saves the export to path as every output is saved (saveFile): a regular
// file as a whole or not at all, the file that was there left as it was on
// failure. Throws ExportError or IoError.
void exportImageFile(const std::string& path, std::span<const std::uint8_t> image,
                     const ExportSettings& settings);

}  // namespace vortsg
