// Writing the export: whole or not at all, and without side effects on the
// image or the numeric mode. Settings are checked before anything is done.
#include <sys/resource.h>
#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <functional>
#include <limits>

#include "export_fixture.h"
#include "patch/file_io.h"
#include "support/file_size_limit.h"

namespace vortsg {
namespace {

namespace fs = std::filesystem;

using test::FileSizeLimit;

// Returns the message of a thrown ProgramError, or "no error" when nothing is thrown. Any other
// exception escapes and fails the test.
std::string errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const ProgramError& e) {
    return e.what();
  }
  return "no error";
}

class ExportFileTest : public ExportTest {
 protected:
  const Bytes image = rendered(sawRecord(2));
  const Bytes oldContent = {'o', 'l', 'd'};

  // The names are sorted so comparisons do not depend on directory order. This also shows when a
  // leftover temporary file sits beside the target.
  std::vector<fs::path> filesInDir() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path().filename());
    std::ranges::sort(files);
    return files;
  }
};

TEST_F(ExportFileTest, AFailedWriteLeavesTheOldFileAndNoOther) {
  const std::string path = pathOf("sound.flac");
  for (bool oldFileThere : {true, false}) {
    SCOPED_TRACE(oldFileThere ? "over an old file" : "new file");
    // The second pass starts without the file, because the first pass removes it at its end.
    if (oldFileThere) writeBytes(path, oldContent);
    std::string error;
    {
      // While the limit is in scope, the FLAC write is expected to fail with EFBIG, as the next
      // check requires.
      const FileSizeLimit limit(1000);
      error = errorOf([&] { exportImageFile(path, image, {.format = ExportFormat::Flac}); });
    }
    EXPECT_EQ(error, ioErrorText(EFBIG));
    // Over an old file, its bytes and its name must be all that remains. With no old file, the
    // folder must stay empty.
    if (oldFileThere) {
      EXPECT_EQ(fileBytes(path), oldContent);
      EXPECT_EQ(filesInDir(), std::vector<fs::path>{"sound.flac"});
    } else {
      EXPECT_TRUE(filesInDir().empty());
    }
    fs::remove(path);
  }
}

TEST_F(ExportFileTest, RefusalsNameTheFaultAndWriteNothing) {
  const std::string path = pathOf("sound.wav");
  const ExportSettings fine{};
  const struct {
    const char* what;
    std::function<void()> run;
    std::string error;
  } cases[] = {
      {"no sound yet", [&] { exportImageFile(path, {}, fine); }, "There is no sound to export"},
      {"header only", [&] { exportImageFile(path, std::span(image).first(kHeaderBytes), fine); },
       "There is no sound to export"},
      {"rate", [&] { exportImageFile(path, image, {.rate = 22050}); },
       "Sample rate must be one of 32000 44100 48000"},
      {"trim above full scale", [&] { exportImageFile(path, image, {.trimDb = 0.5}); },
       "Trim threshold must be a level in dBFS from 0 downwards"},
      {"trim not a number",
       [&] { exportImageFile(path, image, {.trimDb = std::numeric_limits<double>::quiet_NaN()}); },
       "Trim threshold must be a level in dBFS from 0 downwards"},
      {"normalisation to minus infinity",
       [&] {
         // Minus infinity is refused, although it lies below 0, while -300 dB is accepted in
         // FullScaleLevelsAreAccepted.
         exportImageFile(path, image, {.normalizeDb = -std::numeric_limits<double>::infinity()});
       },
       "Normalisation target must be a level in dBFS from 0 downwards"},
      {"into a folder", [&] { exportImageFile(dir.string(), image, fine); }, ioErrorText(EISDIR)},
      {"into a missing folder", [&] { exportImageFile(pathOf("none/sound.wav"), image, fine); },
       ioErrorText(ENOENT)},
  };
  // The old file is written once before all cases, so every later check also shows that no earlier
  // case touched it.
  writeBytes(path, oldContent);
  for (const auto& c : cases) {
    EXPECT_EQ(errorOf(c.run), c.error) << c.what;
    EXPECT_EQ(fileBytes(path), oldContent) << c.what;
    EXPECT_EQ(filesInDir(), std::vector<fs::path>{"sound.wav"}) << c.what;
  }
}

TEST_F(ExportFileTest, ReplacesAnOldFileWhole) {
  const std::string path = pathOf("sound.wav");
  // The old file is ten million bytes, far larger than the export. A match with exportImage
  // therefore proves that no tail of the old content is left.
  writeBytes(path, Bytes(10'000'000, 7));
  const ExportSettings settings{.format = ExportFormat::Wav24, .rate = 48000};
  exportImageFile(path, image, settings);
  EXPECT_EQ(fileBytes(path), exportImage(image, settings));
  EXPECT_EQ(filesInDir(), std::vector<fs::path>{"sound.wav"});
}

// The libraries behind the export run on SSE: the x87 state of the caller,
// which may be the truncating single-precision mode, must neither reach the
// export nor be changed by it.
TEST_F(ExportFileTest, LeavesImageAndNumericModeAsTheyWere) {
  // A copy is kept so the export can be shown to leave the image unmodified.
  const Bytes before = image;
  for (ExportFormat format : kExportFormats) {
    const ExportSettings settings{
        .format = format, .rate = 44100, .trimDb = -60.0, .normalizeDb = -1.0};
    SCOPED_TRACE(formatLabel(settings));
    exportImageFile(pathOf("startup"), image, settings);
    setNumericMode(NumericMode::TruncatingSingle);
    // The flags are cleared and the x87 control word and MXCSR are captured after the switch. The
    // checks after the export then show that it restores both and raises no error flag.
    clearFloatFlags();
    const std::uint16_t controlWord = floatControlWord();
    const unsigned mxcsr = _mm_getcsr();
    exportImageFile(pathOf("truncating"), image, settings);
    EXPECT_EQ(floatControlWord(), controlWord);
    EXPECT_EQ(_mm_getcsr(), mxcsr);
    EXPECT_EQ(floatStatus() & kErrorFlags, 0);
    EXPECT_EQ(numericMode(), NumericMode::TruncatingSingle);
    setNumericMode(NumericMode::StartUp);
    EXPECT_EQ(image, before);
    // The decoded samples of the export made in the start-up mode must match those made in the
    // truncating mode.
    EXPECT_EQ(decodeFile(pathOf("truncating")).samples, decodeFile(pathOf("startup")).samples);
    // Ogg streams carry a random serial number.
    if (format != ExportFormat::Ogg) {
      EXPECT_EQ(fileBytes(pathOf("truncating")), fileBytes(pathOf("startup")));
    }
  }
}

TEST(ExportSettingsTest, FormatNamesRoundTrip) {
  for (ExportFormat format : kExportFormats)
    EXPECT_EQ(formatNamed(formatName(format)), format) << formatName(format);
  // Names must match exactly: an empty name, a different case, an unknown format or a trailing
  // space all give no format.
  for (const char* name : {"", "wav", "WAV16", "mp3", "flac "})
    EXPECT_EQ(formatNamed(name), std::nullopt) << name;
}

// What a window or a command line offers first must be an export that can be
// made, whatever the level choices are changed to.
TEST(ExportSettingsTest, LevelChoicesAndFirstChoicesAreExportsThatCanBeMade) {
  for (const LevelChoice& c : {kTrimLevels, kNormalizeLevels}) {
    EXPECT_LT(c.lowest, c.highest);
    EXPECT_GE(c.usual, c.lowest);
    EXPECT_LE(c.usual, c.highest);
    EXPECT_GT(c.step, 0.0);
    // The most extreme pairing, the lowest trim with the highest normalisation target, must still
    // validate.
    EXPECT_NO_THROW(validate({.trimDb = c.lowest, .normalizeDb = c.highest}));
  }
  EXPECT_NO_THROW(validate(kFirstExportChoices));
}

TEST(ExportSettingsTest, FullScaleLevelsAreAccepted) {
  // Zero counts as full scale and is accepted, including negative zero.
  for (double db : {0.0, -0.0, -300.0})
    EXPECT_NO_THROW(validate({.trimDb = db, .normalizeDb = db})) << db;
}

}  // namespace
}  // namespace vortsg
