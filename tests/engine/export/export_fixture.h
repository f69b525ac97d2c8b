#pragma once
// Images to export (rendered by the engine or made sample by sample), a
// folder for the files, and a decoder for what was written.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "export/export_image.h"
#include "export/image_samples.h"
#include "mode_fixture.h"
#include "patch/records.h"
#include "sound/primitives.h"
#include "sound/vort_renderer.h"

namespace vortsg {

using Bytes = std::vector<std::uint8_t>;

// An image as the renderers lay it out, holding the given samples.
inline Bytes imageOf(const std::vector<std::int16_t>& samples) {
  Bytes image(kWavHeader, kWavHeader + kHeaderBytes);
  for (std::int16_t s : samples) {
    image.push_back(static_cast<std::uint8_t>(s));
    image.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(s) >> 8));
  }
  return image;
}

inline std::vector<std::int16_t> samplesOf(const Bytes& image) {
  const ImageSamples samples(image);
  std::vector<std::int16_t> out(samples.size());
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<std::int16_t>(samples[i]);
  return out;
}

inline int imageRate(const Bytes& image) { return ImageSamples(image).rate(); }

// A sawtooth through the resonant filter, dying away over the passes, with
// echo: full of high partials, with a silent head and a faint tail.
inline TVORTStruct sawRecord(int passes) {
  TVORTStruct r{};
  r.fVal0 = 0.5;
  r.fVal1 = 0.1;
  r.fVal2 = 0.9995;
  r.fVal3 = 0.02;
  r.fVal4 = 0.3;
  r.fVal5 = 0.8;
  r.fVal6 = 0.3;
  r.cVal0 = 1;
  r.cVal1 = static_cast<std::uint8_t>(passes - 1);
  for (int i = 0; i < kSteps; ++i) r.notes[i] = static_cast<std::int16_t>(533 + 37 * i);
  r.stepP[5] = 1;
  return r;
}

// Filtered noise, loud throughout.
inline TVORTStruct noiseRecord(int passes) {
  TVORTStruct r = sawRecord(passes);
  r.cVal0 = 4;
  r.fVal4 = 1.0;
  return r;
}

inline Bytes rendered(const TVORTStruct& record) {
  VortRenderer renderer;
  Bytes image(kRenderBufferBytes);
  image.resize(static_cast<std::size_t>(renderer.render(record, image)));
  return image;
}

struct Decoded {
  SF_INFO info{};
  std::vector<double> samples;  // full scale 1
};

inline Decoded decodeFile(const std::string& path) {
  Decoded d;
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &d.info);
  if (!file) {
    ADD_FAILURE() << path << ": " << sf_strerror(nullptr);
    return d;
  }
  d.samples.resize(static_cast<std::size_t>(d.info.frames * d.info.channels));
  d.samples.resize(static_cast<std::size_t>(sf_read_double(file, d.samples.data(), d.info.frames)));
  sf_close(file);
  return d;
}

inline std::string formatLabel(const ExportSettings& s) {
  return std::string(formatName(s.format)) + " at " + std::to_string(s.rate);
}

// Every test works in a folder of its own and starts in the start-up mode.
class ExportTest : public StartUpModeTest {
 protected:
  std::filesystem::path dir;

  void SetUp() override {
    StartUpModeTest::SetUp();
    dir = std::filesystem::temp_directory_path() /
          ("vortsg-export-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    StartUpModeTest::TearDown();
  }

  std::string pathOf(const std::string& name) const { return (dir / name).string(); }

  Decoded exported(const Bytes& image, const ExportSettings& settings,
                   const std::string& name = "export") {
    const std::string path = pathOf(name);
    exportImageFile(path, image, settings);
    return decodeFile(path);
  }

  static Bytes fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void writeBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
  }
};

}  // namespace vortsg
