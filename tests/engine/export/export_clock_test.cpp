// The bytes of an export depend on the sound and the settings alone, not on
// the time it is made: the same export a second later is the same file.
#include <sndfile.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "export_fixture.h"

namespace {

// Seconds added to the wall clock as every caller of time() in this program
// sees it, libsndfile included.
std::atomic<time_t> clockShift{0};

}  // namespace

extern "C" time_t time(time_t* out) noexcept {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const time_t t = now.tv_sec + clockShift.load();
  if (out != nullptr) *out = t;
  return t;
}

namespace vortsg {
namespace {

constexpr time_t kTenYears = 10 * 365 * 24 * 3600;

class ShiftedClock {
 public:
  explicit ShiftedClock(time_t seconds) { clockShift = seconds; }
  ~ShiftedClock() { clockShift = 0; }
  ShiftedClock(const ShiftedClock&) = delete;
  ShiftedClock& operator=(const ShiftedClock&) = delete;
};

class ExportClockTest : public ExportTest {
 protected:
  const Bytes image = rendered(sawRecord(2));
};

// Guards the test below: a float WAV file written with libsndfile's defaults
// carries the shifted time, so the shift reaches the library.
TEST_F(ExportClockTest, TheShiftedClockReachesLibsndfile) {
  const std::string path = pathOf("stamped.wav");
  time_t before = 0;
  {
    const ShiftedClock shifted(kTenYears);
    before = time(nullptr);
    SF_INFO info{};
    info.samplerate = 32000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    const float samples[] = {0.5f, -0.25f};
    sf_write_float(file, samples, 2);
    sf_close(file);
  }
  const Bytes bytes = fileBytes(path);
  const char peak[] = "PEAK";
  const auto at = std::search(bytes.begin(), bytes.end(), peak, peak + 4);
  ASSERT_NE(at, bytes.end()) << "libsndfile wrote no PEAK chunk";
  ASSERT_GE(bytes.end() - at, 16);
  // The chunk's id, size and version, then the time in seconds.
  std::uint32_t stamp = 0;
  std::memcpy(&stamp, &*(at + 12), sizeof stamp);
  EXPECT_GE(static_cast<time_t>(stamp), before);
  EXPECT_LE(static_cast<time_t>(stamp), before + 60);
}

TEST_F(ExportClockTest, TheSameExportLaterIsTheSameFile) {
  const ExportSettings settingsTable[] = {
      {.format = ExportFormat::Wav16},
      {.format = ExportFormat::Wav24, .rate = 48000, .trimDb = -60.0},
      {.format = ExportFormat::Float},
      {.format = ExportFormat::Float, .rate = 44100, .trimDb = -60.0, .normalizeDb = -1.0},
      {.format = ExportFormat::Flac, .rate = 44100, .normalizeDb = -3.0},
      {.format = ExportFormat::Ogg, .rate = 48000},
  };
  for (const ExportSettings& settings : settingsTable) {
    SCOPED_TRACE(formatLabel(settings));
    const Bytes now = exportImage(image, settings);
    Bytes later;
    {
      const ShiftedClock shifted(kTenYears + 1);
      later = exportImage(image, settings);
    }
    // Ogg streams carry a random serial number; their sound is the same.
    if (settings.format == ExportFormat::Ogg) {
      writeBytes(pathOf("now.ogg"), now);
      writeBytes(pathOf("later.ogg"), later);
      EXPECT_EQ(decodeFile(pathOf("now.ogg")).samples, decodeFile(pathOf("later.ogg")).samples);
    } else {
      const auto [differs, _] = std::ranges::mismatch(now, later);
      EXPECT_EQ(differs - now.begin(), std::ssize(now)) << "the files differ from this byte on";
      EXPECT_EQ(now.size(), later.size());
    }
  }
}

}  // namespace
}  // namespace vortsg
