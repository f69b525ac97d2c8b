#include "export/export_settings.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vortsg {
namespace {

void checkLevel(const std::optional<double>& db, const char* what) {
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

std::string_view formatName(ExportFormat format) {
  switch (format) {
    case ExportFormat::Wav16:
      return "wav16";
    case ExportFormat::Wav24:
      return "wav24";
    case ExportFormat::Float:
      return "float";
    case ExportFormat::Flac:
      return "flac";
    case ExportFormat::Ogg:
      return "ogg";
  }
  return "wav16";
}

std::string_view formatTitle(ExportFormat format) {
  switch (format) {
    case ExportFormat::Wav16:
      return "WAV 16-bit";
    case ExportFormat::Wav24:
      return "WAV 24-bit";
    case ExportFormat::Float:
      return "WAV 32-bit float";
    case ExportFormat::Flac:
      return "FLAC";
    case ExportFormat::Ogg:
      return "Ogg Vorbis";
  }
  return "WAV 16-bit";
}

std::string_view formatSuffix(ExportFormat format) {
  switch (format) {
    case ExportFormat::Wav16:
    case ExportFormat::Wav24:
    case ExportFormat::Float:
      return "wav";
    case ExportFormat::Flac:
      return "flac";
    case ExportFormat::Ogg:
      return "ogg";
  }
  return "wav";
}

std::optional<ExportFormat> formatNamed(std::string_view name) {
  for (ExportFormat f : kExportFormats)
    if (formatName(f) == name) return f;
  return std::nullopt;
}

}  // namespace vortsg
