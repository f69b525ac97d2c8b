/*
 * Checks export settings against the offered rates and levels, and looks up a format's row by the
 * format or by its command-line name.
 */
#include "export/export_settings.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vortsg {
namespace {

void checkLevel(const std::optional<double>& db, const char* what) {
  // The negated test also refuses NaN, which fails every comparison. A level that is not set is
  // not checked.
  if (db && !(std::isfinite(*db) && *db <= 0.0))
    throw ExportError(std::string(what) + " must be a level in dBFS from 0 downwards");
}

}  // namespace

void validate(const ExportSettings& settings) {
  if (std::ranges::find(kExportRates, settings.rate) == kExportRates.end()) {
    std::string text = "Sample rate must be one of";
    for (int rate : kExportRates) text += " " + std::to_string(rate);
    throw ExportError(text);
  }
  checkLevel(settings.trimDb, "Trim threshold");
  checkLevel(settings.normalizeDb, "Normalisation target");
}

const ExportFormatRow& formatRow(ExportFormat format) {
  const auto row = std::ranges::find(kExportFormatRows, format, &ExportFormatRow::format);
  // An unknown format falls back to the first row, 16-bit WAV.
  return row != kExportFormatRows.end() ? *row : kExportFormatRows[0];
}

std::optional<ExportFormat> formatNamed(std::string_view name) {
  // Names are compared exactly, so "WAV16" finds nothing.
  for (ExportFormat f : kExportFormats)
    if (formatName(f) == name) return f;
  return std::nullopt;
}

}  // namespace vortsg
