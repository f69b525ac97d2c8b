#include "export/encode.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "export/image_samples.h"

namespace vortsg {
namespace {

// A growing file in memory behind libsndfile's virtual I/O.
struct MemoryFile {
  std::vector<std::uint8_t> bytes;
  sf_count_t position = 0;
};

MemoryFile& fileOf(void* user) { return *static_cast<MemoryFile*>(user); }

sf_count_t fileLength(void* user) { return static_cast<sf_count_t>(fileOf(user).bytes.size()); }

sf_count_t seekFile(sf_count_t offset, int whence, void* user) {
  MemoryFile& f = fileOf(user);
  const sf_count_t base = whence == SEEK_CUR   ? f.position
                          : whence == SEEK_END ? static_cast<sf_count_t>(f.bytes.size())
                                               : 0;
  if (base + offset < 0) return -1;
  f.position = base + offset;
  return f.position;
}

sf_count_t readFile(void* to, sf_count_t count, void* user) {
  MemoryFile& f = fileOf(user);
  const auto size = static_cast<sf_count_t>(f.bytes.size());
  const sf_count_t n = std::clamp<sf_count_t>(size - f.position, 0, count);
  if (n > 0) std::memcpy(to, f.bytes.data() + f.position, static_cast<std::size_t>(n));
  f.position += n;
  return n;
}

// No exception may cross libsndfile: a write that finds no memory writes
// nothing, which libsndfile reports as a failed write.
sf_count_t writeFile(const void* from, sf_count_t count, void* user) {
  MemoryFile& f = fileOf(user);
  const auto end = static_cast<std::size_t>(f.position + count);
  try {
    if (end > f.bytes.size()) f.bytes.resize(end);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  std::memcpy(f.bytes.data() + f.position, from, static_cast<std::size_t>(count));
  f.position += count;
  return count;
}

sf_count_t tellFile(void* user) { return fileOf(user).position; }

[[noreturn]] void fail(SNDFILE* file) {
  throw ExportError(std::string("Encoding failed: ") + sf_strerror(file));
}

struct CloseSndfile {
  void operator()(SNDFILE* file) const { sf_close(file); }
};

// The encoders get the sound in blocks: libsndfile hands a write to the
// Vorbis encoder in one piece, which overruns its buffers for long sounds.
constexpr std::size_t kBlock = 4096;

void writeReals(SNDFILE* file, std::span<const float> samples) {
  for (std::size_t at = 0; at < samples.size(); at += kBlock) {
    const auto n = static_cast<sf_count_t>(std::min(kBlock, samples.size() - at));
    if (sf_write_float(file, samples.data() + at, n) != n) fail(file);
  }
}

// Integer samples go to libsndfile left-aligned in 32 bits, which it shifts
// down exactly; its own conversion from real numbers scales by 32767.
void writeIntegers(SNDFILE* file, std::span<const float> samples, int bits) {
  const double scale = std::ldexp(kFullScale, bits - 16);
  const double top = scale - 1.0;
  const int shift = 32 - bits;
  std::array<int, kBlock> block;
  for (std::size_t at = 0; at < samples.size(); at += kBlock) {
    const std::size_t n = std::min(kBlock, samples.size() - at);
    for (std::size_t i = 0; i < n; ++i) {
      const double v = std::clamp(std::round(samples[at + i] * scale), -scale, top);
      block[i] = static_cast<int>(static_cast<unsigned>(static_cast<int>(v)) << shift);
    }
    if (sf_write_int(file, block.data(), static_cast<sf_count_t>(n)) != static_cast<sf_count_t>(n))
      fail(file);
  }
}

}  // namespace

int sndfileFormat(ExportFormat format) {
  constexpr std::pair<ExportFormat, int> kSndfileFormats[] = {
      {ExportFormat::Wav16, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
      {ExportFormat::Wav24, SF_FORMAT_WAV | SF_FORMAT_PCM_24},
      {ExportFormat::Float, SF_FORMAT_WAV | SF_FORMAT_FLOAT},
      {ExportFormat::Flac, SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
      {ExportFormat::Ogg, SF_FORMAT_OGG | SF_FORMAT_VORBIS},
  };
  for (const auto& [f, sndfile] : kSndfileFormats)
    if (f == format) return sndfile;
  return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
}

std::vector<std::uint8_t> encode(std::span<const float> samples, int rate, ExportFormat format) {
  SF_VIRTUAL_IO io{fileLength, seekFile, readFile, writeFile, tellFile};
  MemoryFile memory;
  // Room for the header's chunks, so a WAV file is never copied as it grows.
  constexpr std::size_t kHeaderRoom = 1024;
  memory.bytes.reserve(samples.size() * static_cast<std::size_t>(formatRow(format).wavSampleBytes) +
                       kHeaderRoom);
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  info.format = sndfileFormat(format);
  std::unique_ptr<SNDFILE, CloseSndfile> file(sf_open_virtual(&io, SFM_WRITE, &info, &memory));
  if (!file) fail(nullptr);
  // A float WAV file would carry a PEAK chunk stamped with the wall-clock
  // time, so the same sound exported twice could differ; without it the
  // bytes depend on the sound alone.
  sf_command(file.get(), SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
  if (const int bits = formatRow(format).integerBits)
    writeIntegers(file.get(), samples, bits);
  else
    writeReals(file.get(), samples);
  // Closing writes the final sizes (and flushes the Vorbis and FLAC encoders).
  if (sf_close(file.release()) != 0) fail(nullptr);
  return std::move(memory.bytes);
}

}  // namespace vortsg
