// Every format and rate, decoded again: rate, channels, length and content.
#include <sndfile.h>

#include <algorithm>
#include <string>

#include "export_fixture.h"

namespace vortsg {
namespace {

constexpr int kLongPasses = 26;

constexpr ExportFormat kLossless[] = {ExportFormat::Wav16, ExportFormat::Wav24, ExportFormat::Float,
                                      ExportFormat::Flac};

// 20 log10 of the RMS of (a - b) over the RMS of b, over their common length.
double differenceDb(const std::vector<double>& a, const std::vector<double>& b) {
  const std::size_t n = std::min(a.size(), b.size());
  double diff = 0.0;
  double ref = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    diff += (a[i] - b[i]) * (a[i] - b[i]);
    ref += b[i] * b[i];
  }
  return 10.0 * std::log10(diff / ref);
}

using ExportFormatTest = ExportTest;

TEST_F(ExportFormatTest, LosslessFormatsAtTheImageRateHoldTheImageExactly) {
  const Bytes images[] = {
      rendered(sawRecord(3)),
      imageOf({0, 1, -1, 32767, -32768, -32767, 12345, -2, 0}),
  };
  for (const Bytes& image : images) {
    const std::vector<std::int16_t> samples = samplesOf(image);
    for (ExportFormat format : kLossless) {
      const ExportSettings settings{.format = format, .rate = imageRate(image)};
      SCOPED_TRACE(formatLabel(settings));
      const Decoded d = exported(image, settings);
      EXPECT_EQ(d.info.samplerate, imageRate(image));
      EXPECT_EQ(d.info.channels, 1);
      ASSERT_EQ(d.samples.size(), samples.size());
      for (std::size_t i = 0; i < samples.size(); ++i)
        ASSERT_EQ(d.samples[i], samples[i] / kFullScale) << "sample " << i;
    }
  }
}

TEST_F(ExportFormatTest, FilesAreOfTheFormatAsked) {
  const struct {
    ExportFormat format;
    int major, subtype;
  } cases[] = {
      {ExportFormat::Wav16, SF_FORMAT_WAV, SF_FORMAT_PCM_16},
      {ExportFormat::Wav24, SF_FORMAT_WAV, SF_FORMAT_PCM_24},
      {ExportFormat::Float, SF_FORMAT_WAV, SF_FORMAT_FLOAT},
      {ExportFormat::Flac, SF_FORMAT_FLAC, SF_FORMAT_PCM_16},
      {ExportFormat::Ogg, SF_FORMAT_OGG, SF_FORMAT_VORBIS},
  };
  const Bytes image = rendered(sawRecord(1));
  for (const auto& c : cases) {
    for (int rate : kExportRates) {
      const ExportSettings settings{.format = c.format, .rate = rate};
      SCOPED_TRACE(formatLabel(settings));
      const Decoded d = exported(image, settings);
      EXPECT_EQ(d.info.format & SF_FORMAT_TYPEMASK, c.major);
      EXPECT_EQ(d.info.format & SF_FORMAT_SUBMASK, c.subtype);
      EXPECT_EQ(d.info.samplerate, rate);
      EXPECT_EQ(d.info.channels, 1);
    }
  }
}

// A short sound and what the sox program made of it at its very-high-quality
// setting (resampled/make_references.sh), at half the level.
std::string resampledFile(const std::string& name) {
  return std::string(VORTSG_RESAMPLED_REFERENCES) + "/" + name;
}

TEST_F(ExportFormatTest, ResampledSoundMatchesAnIndependentResampler) {
  const Decoded sound = decodeFile(resampledFile("sound.wav"));
  ASSERT_EQ(sound.info.samplerate, imageRate(imageOf({0})));
  std::vector<std::int16_t> samples;
  for (double s : sound.samples) samples.push_back(static_cast<std::int16_t>(s * kFullScale));
  const Bytes image = imageOf(samples);
  for (int rate : {44100, 48000}) {
    const Decoded made = decodeFile(resampledFile("sound_at_" + std::to_string(rate) + ".wav"));
    ASSERT_EQ(made.info.samplerate, rate);
    std::vector<double> reference = made.samples;
    for (double& s : reference) s *= 2.0;
    // What an integer format can hold of it.
    std::vector<double> clipped = reference;
    for (double& s : clipped) s = std::clamp(s, -1.0, 1.0);
    for (ExportFormat format : kLossless) {
      const ExportSettings settings{.format = format, .rate = rate};
      SCOPED_TRACE(formatLabel(settings));
      const Decoded d = exported(image, settings);
      EXPECT_EQ(d.info.samplerate, rate);
      EXPECT_EQ(d.samples.size(), reference.size());
      const bool real = format == ExportFormat::Float;
      EXPECT_LT(differenceDb(d.samples, real ? reference : clipped), -80.0);
    }
  }
}

// Vorbis is lossy: the test asks for the same length and a sound close to
// the lossless export of the same rate.
TEST_F(ExportFormatTest, OggVorbisKeepsLengthAndSound) {
  const Bytes image = rendered(sawRecord(2));
  for (int rate : kExportRates) {
    SCOPED_TRACE(rate);
    const Decoded lossless = exported(image, {.format = ExportFormat::Float, .rate = rate});
    const Decoded ogg = exported(image, {.format = ExportFormat::Ogg, .rate = rate}, "export.ogg");
    EXPECT_EQ(ogg.info.samplerate, rate);
    EXPECT_EQ(ogg.info.channels, 1);
    EXPECT_EQ(ogg.samples.size(), lossless.samples.size());
    EXPECT_LT(differenceDb(ogg.samples, lossless.samples), -20.0);
  }
}

// The encoders are fed in blocks: the Vorbis encoder, given a long sound in
// one piece, overruns its buffers.
TEST_F(ExportFormatTest, LongSoundsAreEncodedWhole) {
  TVORTStruct record = sawRecord(kLongPasses);
  record.fVal4 = 1.0;
  const Bytes image = rendered(record);
  for (ExportFormat format : kExportFormats) {
    const ExportSettings settings{.format = format, .rate = 48000};
    SCOPED_TRACE(formatLabel(settings));
    const Decoded d = exported(image, settings);
    EXPECT_EQ(d.samples.size(), samplesOf(image).size() * 3 / 2);
  }
}

}  // namespace
}  // namespace vortsg
