// vortsg-render's export options: the files they make, decoded as a game
// engine would read them, and the command lines they refuse.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "export/image_samples.h"
#include "export/trim.h"
#include "export_options.h"
#include "numeric_mode.h"
#include "sound/image_store.h"
#include "support/files.h"
#include "support/record_builders.h"

namespace vortsg {
namespace {

struct Decoded {
  SF_INFO info{};
  std::vector<double> samples;  // full scale 1
};

// libsndfile reads the file as doubles scaled to full scale 1. The vector is sized to frames times
// channels, then cut to what was actually read, so a short read shows as a wrong length.
Decoded decodeFile(const std::string& path) {
  Decoded d;
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &d.info);
  if (!file) {
    // sf_strerror with a null handle gives the error from the failed open.
    ADD_FAILURE() << path << ": " << sf_strerror(nullptr);
    return d;
  }
  d.samples.resize(static_cast<std::size_t>(d.info.frames * d.info.channels));
  d.samples.resize(static_cast<std::size_t>(sf_read_double(file, d.samples.data(), d.info.frames)));
  sf_close(file);
  return d;
}

// This returns the largest absolute sample in dBFS. For example, a peak of 0.5 gives 20·log10(0.5)
// ≈ -6.02, and an all-silent buffer gives minus infinity.
double peakDb(const std::vector<double>& samples) {
  double peak = 0;
  for (double s : samples) peak = std::max(peak, std::abs(s));
  return 20 * std::log10(peak);
}

// The record a run starts with renders in the start-up mode with fresh noise,
// so the test can render the same image itself.
std::string imageOf(const TVORTStruct& record) {
  // Setting the mode here also clears any mode left by an earlier render in this test process.
  setNumericMode(NumericMode::StartUp);
  ImageStore store;
  store.renderVort(record);
  return {store.image().begin(), store.image().end()};
}

// The length of a sound of n samples at the image's rate, resampled.
std::size_t lengthAt(std::size_t n, int rate) {
  // kExportRates[0] is taken as the image's own rate, and the length is rounded up. At 32000, as
  // the unresampled cases decode, n = 1000 at 44100 gives ceil(1378.125) = 1379.
  return static_cast<std::size_t>(std::ceil(static_cast<double>(n) * rate / kExportRates[0]));
}

class ExportCliTest : public CliTest {
 protected:
  // The members initialise in declaration order, and each one uses the one before it: the record,
  // then the patch written from it, then the image rendered from it.
  const TVORTStruct record = test::fadingVortRecord();
  const std::string patch = writeRecord("tail.vrt", record);
  const std::string exact = imageOf(record);

  // A new view over exact's bytes is made on each call; those bytes live as long as the fixture.
  ImageSamples image() const {
    return ImageSamples({reinterpret_cast<const std::uint8_t*>(exact.data()), exact.size()});
  }
  std::size_t trimmedLength(double db) const { return keptRange(image(), db).size(); }
  // Decoded samples must equal the image's samples divided by kFullScale exactly. ASSERT stops at
  // the first mismatch.
  void expectTheImage(const Decoded& d) const {
    ASSERT_EQ(d.samples.size(), image().size());
    for (std::size_t i = 0; i < d.samples.size(); ++i)
      ASSERT_EQ(d.samples[i], image()[i] / kFullScale) << "sample " << i;
  }
};

// Without export options, even .wav, .WAV and .raw outputs receive the raw image bytes, just like
// standard output.
TEST_F(ExportCliTest, WithoutExportOptionsEveryOutputGetsTheExactImage) {
  const RunResult r = run({patch, path("a.wav"), patch, path("b.WAV"), patch, path("c.raw")});
  ASSERT_EQ(r.status, 0) << r.err;
  // Later pairs carry the state over but this record uses no noise.
  for (const char* name : {"a.wav", "b.WAV", "c.raw"})
    EXPECT_TRUE(test::readTextFile(path(name)) == exact) << name;
  const RunResult toStdout = run({patch, "-"});
  EXPECT_TRUE(toStdout.out == exact) << "standard output";
}

// The two assertions first make sure the trim cases cannot pass trivially: the usual level trims
// something, and -20 dB trims more. The extension picks the format unless --format overrides it
// (x.flac with wav24 becomes a WAV), and both "--opt value" and "--opt=value" forms are used.
TEST_F(ExportCliTest, ExportsFollowTheOptionsAndTheExtension) {
  const std::size_t n = image().size();
  const std::size_t trimmed = trimmedLength(kTrimLevels.usual);
  ASSERT_LT(trimmed, n) << "the record has a tail to trim";
  ASSERT_LT(trimmedLength(-20), trimmed);
  const struct Case {
    std::vector<std::string> options;
    std::string out;
    int major, subtype, rate;
    std::size_t frames;
    bool exact = false;                 // the samples are the image's
    std::optional<double> peakDb = {};  // normalised to
  } cases[] = {
      {{}, "x.flac", SF_FORMAT_FLAC, SF_FORMAT_PCM_16, 32000, n, true},
      {{}, "x.OGG", SF_FORMAT_OGG, SF_FORMAT_VORBIS, 32000, n},
      {{"--format=float"}, "x.wav", SF_FORMAT_WAV, SF_FORMAT_FLOAT, 32000, n, true},
      {{"--rate", "48000"}, "x.wav", SF_FORMAT_WAV, SF_FORMAT_PCM_16, 48000, lengthAt(n, 48000)},
      {{"--format", "wav24", "--rate=44100"},
       "x.flac",
       SF_FORMAT_WAV,
       SF_FORMAT_PCM_24,
       44100,
       lengthAt(n, 44100)},
      {{"--format", "ogg", "--rate", "44100"},
       "x",
       SF_FORMAT_OGG,
       SF_FORMAT_VORBIS,
       44100,
       lengthAt(n, 44100)},
      {{"--trim"}, "x.wav", SF_FORMAT_WAV, SF_FORMAT_PCM_16, 32000, trimmed},
      {{"--remove-dc"}, "x.wav", SF_FORMAT_WAV, SF_FORMAT_PCM_16, 32000, n},
      {{"--trim", "-20"}, "x.flac", SF_FORMAT_FLAC, SF_FORMAT_PCM_16, 32000, trimmedLength(-20)},
      {{"--trim=-20", "--rate", "48000"},
       "x.flac",
       SF_FORMAT_FLAC,
       SF_FORMAT_PCM_16,
       48000,
       lengthAt(trimmedLength(-20), 48000)},
      {{"--normalize"},
       "x.flac",
       SF_FORMAT_FLAC,
       SF_FORMAT_PCM_16,
       32000,
       n,
       false,
       kNormalizeLevels.usual},
      {{"--normalize", "-6", "--format", "float"},
       "x.wav",
       SF_FORMAT_WAV,
       SF_FORMAT_FLOAT,
       32000,
       n,
       false,
       -6.0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {patch, path(c.out)});
    std::string label = c.out;
    for (const auto& a : c.options) label += " " + a;
    SCOPED_TRACE(label);
    const RunResult r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const Decoded d = decodeFile(path(c.out));
    EXPECT_EQ(d.info.format & SF_FORMAT_TYPEMASK, c.major);
    EXPECT_EQ(d.info.format & SF_FORMAT_SUBMASK, c.subtype);
    EXPECT_EQ(d.info.samplerate, c.rate);
    EXPECT_EQ(d.info.channels, 1);
    EXPECT_EQ(d.samples.size(), c.frames);
    // Only lossless cases at the image's rate are compared sample by sample; Vorbis and resampled
    // output cannot match exactly.
    if (c.exact) expectTheImage(d);
    if (c.peakDb) {
      EXPECT_NEAR(peakDb(d.samples), *c.peakDb, 0.1);
    }
    // The output is removed so that a later case using the same name cannot pass on a stale file.
    std::filesystem::remove(path(c.out));
  }
}

// --rate and --trim stand between and after the pairs, yet all three outputs, standard output
// included, are resampled and trimmed.
TEST_F(ExportCliTest, OptionsApplyToEveryPairWhereverTheyStand) {
  const RunResult r =
      run({patch, path("a.wav"), "--rate", "44100", patch, path("b.flac"), patch, "-", "--trim"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::size_t frames = lengthAt(trimmedLength(kTrimLevels.usual), 44100);
  for (const char* name : {"a.wav", "b.flac", "stdout"}) {
    SCOPED_TRACE(name);
    const Decoded d = decodeFile(path(name));
    EXPECT_EQ(d.info.samplerate, 44100);
    EXPECT_EQ(d.samples.size(), frames);
  }
  EXPECT_EQ(decodeFile(path("stdout")).info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_WAV)
      << "standard output has no extension: 16-bit WAV";
}

// The same MELKO-then-VORT sequence runs twice, once plain and once with the MELKO pair exported
// to Ogg. Identical VORT outputs show that the export leaves the mode and noise carried to the
// next pair unchanged.
TEST_F(ExportCliTest, AnExportChangesNothingLaterPairsRender) {
  // A MELKO render leaves the truncating mode and its noise for the next pair.
  TMELKOStruct melko{};
  melko.cVal1 = 1;
  const auto before = writeRecord("before.mlk", melko);
  const auto vort = writeRecord("after.vrt", test::shapedVortRecord());
  ASSERT_EQ(run({before, path("plain.wav"), vort, path("after-plain.wav")}).status, 0);
  const RunResult r = run({before, path("encoded.ogg"), vort, path("after-export.wav")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(test::readTextFile(path("after-export.wav")) ==
              test::readTextFile(path("after-plain.wav")));
}

TEST_F(ExportCliTest, StandardOutputCarriesTheExport) {
  const RunResult r = run({"--format", "flac", patch, "-"});
  ASSERT_EQ(r.status, 0) << r.err;
  const Decoded d = decodeFile(path("stdout"));
  EXPECT_EQ(d.info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_FLAC);
  expectTheImage(d);
}

// Each bad option follows a valid pair, yet nothing renders. The expected results are status 2,
// the message prefixed with "vortsg-render: ", the usage text, and no first.wav. Format names are
// case-sensitive, levels must be 0 dBFS or lower, and nan is refused.
TEST_F(ExportCliTest, BadOptionsAreRefusedBeforeAnyPairRuns) {
  const struct {
    std::vector<std::string> options;
    std::string message;
  } cases[] = {
      {{"--format", "mp3"}, "--format must be one of wav16, wav24, float, flac, ogg, not 'mp3'"},
      {{"--format=WAV16"}, "--format must be one of"},
      {{"--format"}, "--format needs a value"},
      {{"--rate", "22050"}, "Sample rate must be one of 32000 44100 48000"},
      {{"--rate", "fast"}, "--rate needs a number of samples per second, not 'fast'"},
      {{"--rate=48000.5"}, "--rate needs a number"},
      {{"--trim=loud"}, "--trim needs a level in dBFS, not 'loud'"},
      {{"--trim", "6"}, "Trim threshold must be a level in dBFS from 0 downwards"},
      {{"--normalize=1"}, "Normalisation target must be a level in dBFS from 0 downwards"},
      {{"--normalize=nan"}, "Normalisation target must be"},
      {{"--rate", "44100", "--rate", "48000"}, "--rate is given twice"},
      {{"--trim", "--trim"}, "--trim is given twice"},
      {{"--remove-dc=yes"}, "--remove-dc takes no value"},
      {{"--remove-dc", "--remove-dc"}, "--remove-dc is given twice"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {patch, path("first.wav")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    SCOPED_TRACE(c.message);
    const RunResult r = run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("vortsg-render: " + c.message), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("usage: vortsg-render"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(path("first.wav"))) << "no pair ran";
  }
  // Export options combined with --dump are a usage error as well.
  const RunResult dump = run({"--dump", patch, "--trim"});
  EXPECT_EQ(dump.status, 2);
  EXPECT_NE(dump.err.find("export options do not apply to --dump"), std::string::npos) << dump.err;
  EXPECT_EQ(dump.out, "");
}

TEST_F(ExportCliTest, ASilentSoundCannotBeTrimmedAndKeepsTheOldFile) {
  const auto silent = writeRecord("silent.vrt", TVORTStruct{});
  { std::ofstream(path("kept.flac")) << "old"; }
  const RunResult r = run({"--trim", silent, path("kept.flac"), patch, path("next.flac")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, silent + ": The whole sound is below the trim threshold\n");
  EXPECT_EQ(test::readTextFile(path("kept.flac")), "old");
  EXPECT_EQ(decodeFile(path("next.flac")).samples.size(), trimmedLength(kTrimLevels.usual))
      << "the other pairs still run";
}

// Help must show each export option together with the form of its value.
TEST_F(ExportCliTest, HelpNamesTheExportOptions) {
  const RunResult help = run({"--help"});
  for (const char* option : {"--format wav16|wav24|float|flac|ogg", "--rate 32000|44100|48000",
                             "--trim [DB]", "--normalize [DB]", "--remove-dc"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace vortsg
