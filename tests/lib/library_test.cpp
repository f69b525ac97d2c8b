// The C interface against the engine it wraps: the same images and patches,
// a status and a message for every bad input, the caller's floating-point
// environment left alone, engines independent of each other.
#include <gtest/gtest.h>
#include <vortsg/vortsg.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "patch/patch_file.h"
#include "random/categories.h"
#include "random/mutate.h"
#include "random/randomize.h"
#include "sound/image_store.h"

namespace {

using Bytes = std::vector<unsigned char>;
using Engine = std::unique_ptr<vortsg_engine, decltype(&vortsg_engine_free)>;

// The engine is freed by vortsg_engine_free when the pointer goes out of scope, including when an
// ASSERT leaves a test early.
Engine newEngine() { return {vortsg_engine_new(), &vortsg_engine_free}; }

// The record kind is chosen from the byte count alone, then that kind's record size is copied, so
// callers must pass a whole record.
vortsg::Patch patchOf(const Bytes& bytes) {
  vortsg::Patch patch;
  patch.kind = vortsg::patchKindForSize(static_cast<std::int64_t>(bytes.size()));
  if (patch.kind == vortsg::PatchKind::Vort)
    std::memcpy(&patch.vort, bytes.data(), vortsg::kVortRecordSize);
  else
    std::memcpy(&patch.melko, bytes.data(), vortsg::kMelkoRecordSize);
  return patch;
}

Bytes bytesOf(const vortsg::Patch& patch) {
  const auto bytes = vortsg::recordBytes(patch);
  return {bytes.begin(), bytes.end()};
}

// Reads an example file through the engine's own patch reader and returns its record bytes, as a
// library caller would pass them.
Bytes example(const std::string& name) {
  const vortsg::Patch p = vortsg::readPatchFile(std::string(VORTSG_EXAMPLES_DIR) + "/" + name);
  return bytesOf(p);
}

// Renders overflow in the echo: a VORT patch that faults in its first pass.
Bytes faultingPatch() {
  Bytes p = example("coin.vrt");
  vortsg::TVORTStruct r;
  // The bytes go through a TVORTStruct so the one field is set by name and every other byte stays
  // as read.
  std::memcpy(&r, p.data(), sizeof r);
  r.fVal6 = 1e300;
  std::memcpy(p.data(), &r, sizeof r);
  return p;
}

// status starts at -1, which matches no VORTSG status, so an unset status fails any comparison.
struct Rendered {
  int status = -1;
  Bytes image;
  std::string message;
};

Rendered render(vortsg_engine* engine, const Bytes& patch) {
  Rendered r;
  // The buffer is sized by vortsg_wav_size for that patch; for a patch it rejects this is 0.
  r.image.resize(vortsg_wav_size(patch.data(), patch.size()));
  // written starts nonzero so that the image is empty only when the call itself reports 0 bytes.
  std::size_t written = 1;
  r.status = vortsg_render_wav(engine, patch.data(), patch.size(), r.image.data(), r.image.size(),
                               &written);
  // The image is cut to what the call reports as written, so on failure it should be empty, as
  // programRenders' failed entries are.
  r.image.resize(written);
  r.message = vortsg_engine_error(engine);
  return r;
}

// What a program renders for the same patches in turn, with the message of
// each failure.
std::vector<Rendered> programRenders(const std::vector<Bytes>& patches) {
  // The reference session starts in the start-up numeric mode, as a new engine does. One
  // ImageStore renders all the patches, so noise and the numeric mode carry over from each render
  // to the next, as in one run of the program.
  const vortsg::ScopedNumericMode startUp(vortsg::NumericMode::StartUp);
  vortsg::ImageStore store;
  std::vector<Rendered> out;
  for (const Bytes& bytes : patches) {
    Rendered r;
    const vortsg::Patch patch = patchOf(bytes);
    try {
      if (patch.kind == vortsg::PatchKind::Vort)
        store.renderVort(patch.vort);
      else
        store.renderMelko(patch.melko);
      r.status = VORTSG_OK;
      r.image.assign(store.image().begin(), store.image().end());
    } catch (const vortsg::ProgramError& e) {
      r.status = VORTSG_ERROR_RENDER;
      r.message = e.what();
    }
    out.push_back(r);
  }
  return out;
}

void expectRendersOf(vortsg_engine* engine, const std::vector<Bytes>& patches,
                     const std::vector<Rendered>& expected) {
  for (std::size_t i = 0; i < patches.size(); ++i) {
    SCOPED_TRACE("patch " + std::to_string(i));
    const Rendered r = render(engine, patches[i]);
    EXPECT_EQ(r.status, expected[i].status);
    // EXPECT_TRUE keeps a mismatch from printing both whole byte vectors.
    EXPECT_TRUE(r.image == expected[i].image);
    // Messages are compared only for failures.
    if (r.status != VORTSG_OK) {
      EXPECT_EQ(r.message, expected[i].message);
    }
  }
}

}  // namespace

TEST(LibraryTest, SuccessiveRendersOnOneEngineAreSuccessiveGenerates) {
  // Noise runs on, a MELKO render leaves truncating single precision for the
  // VORT renders after it, and a fault puts the start-up precision back.
  const std::vector<Bytes> patches{example("explosion.vrt"), example("explosion.mlk"),
                                   example("explosion.vrt"), faultingPatch(),
                                   example("explosion.vrt")};
  // The expected images come from one session rendering the five patches in order, so the engine
  // must match that carried-over state, not five fresh renders.
  const auto expected = programRenders(patches);
  ASSERT_EQ(expected[3].status, VORTSG_ERROR_RENDER);
  // Both checks guard the test itself: without a failing fourth patch, or with identical first and
  // third images, it could not detect lost state.
  ASSERT_TRUE(expected[0].image != expected[2].image);
  const Engine engine = newEngine();
  expectRendersOf(engine.get(), patches, expected);
}

TEST(LibraryTest, AResetEngineRendersAsANewOne) {
  const std::vector<Bytes> patches{example("explosion.mlk"), example("explosion.vrt")};
  const Engine engine = newEngine();
  // Two earlier renders move the engine's noise along and leave it in the mode a MELKO render
  // sets; after the reset it must render like a new engine.
  render(engine.get(), example("explosion.mlk"));
  render(engine.get(), example("explosion.vrt"));
  vortsg_engine_reset(engine.get());
  expectRendersOf(engine.get(), patches, programRenders(patches));
}

TEST(LibraryTest, EachEngineKeepsItsOwnNumericMode) {
  const Bytes vort = example("coin.vrt");
  const auto fresh = programRenders({vort});
  const auto afterMelko = programRenders({example("coin.mlk"), vort});
  // The same VORT patch renders differently after a MELKO render, so the mode that MELKO leaves
  // behind is visible in the image.
  ASSERT_TRUE(fresh[0].image != afterMelko[1].image);
  const Engine melkoFirst = newEngine();
  const Engine vortOnly = newEngine();
  render(melkoFirst.get(), example("coin.mlk"));
  // Rendering MELKO on melkoFirst must not change the numeric mode of vortOnly, and melkoFirst
  // must carry its own mode on to its next render.
  EXPECT_TRUE(render(vortOnly.get(), vort).image == fresh[0].image);
  EXPECT_TRUE(render(melkoFirst.get(), vort).image == afterMelko[1].image);
}

TEST(LibraryTest, TwoEnginesOnTwoThreadsRenderAsOneAfterTheOther) {
  const std::vector<Bytes> first{example("explosion.mlk"), example("explosion.vrt"),
                                 faultingPatch(), example("laser.vrt")};
  const std::vector<Bytes> second{example("explosion.vrt"), example("coin.mlk"),
                                  example("explosion.vrt"), example("explosion.mlk")};
  const auto expectedFirst = programRenders(first);
  const auto expectedSecond = programRenders(second);
  // Each thread owns its engine and its own output vector. Each of the two rounds starts with a
  // reset, so result i must equal the program's result for patch i modulo the list length.
  const auto run = [](const std::vector<Bytes>* patches, std::vector<Rendered>* out) {
    const Engine engine = newEngine();
    for (int round = 0; round < 2; ++round) {
      vortsg_engine_reset(engine.get());
      for (const Bytes& p : *patches) out->push_back(render(engine.get(), p));
    }
  };
  std::vector<Rendered> gotFirst, gotSecond;
  std::thread a(run, &first, &gotFirst);
  std::thread b(run, &second, &gotSecond);
  a.join();
  b.join();
  // Both lists hold four patches, so both result vectors hold eight and one index walks both.
  for (std::size_t i = 0; i < gotFirst.size(); ++i) {
    EXPECT_TRUE(gotFirst[i].image == expectedFirst[i % first.size()].image) << i;
    EXPECT_TRUE(gotSecond[i].image == expectedSecond[i % second.size()].image) << i;
  }
}

#if defined(__x86_64__)
// Reads and loads the x87 control word and the SSE MXCSR register directly with fnstcw, stmxcsr,
// fldcw and ldmxcsr.
class CallerFloatEnvironment {
 public:
  static std::uint16_t x87Control() {
    std::uint16_t cw;
    asm volatile("fnstcw %0" : "=m"(cw));
    return cw;
  }
  static std::uint32_t mxcsr() {
    std::uint32_t m;
    asm volatile("stmxcsr %0" : "=m"(m));
    return m;
  }
  static void set(std::uint16_t cw, std::uint32_t m) {
    asm volatile("fldcw %0" : : "m"(cw));
    asm volatile("ldmxcsr %0" : : "m"(m));
  }
};

TEST(LibraryTest, TheCallersFloatingPointEnvironmentIsLeftAsItWas) {
  // The reference results are computed before the caller's environment is changed, under the
  // process's normal settings.
  const auto expected = programRenders({example("coin.mlk"), faultingPatch()});
  // The test process's own settings are saved and put back before any check runs, so that later
  // checks and tests run as before.
  const std::uint16_t savedCw = CallerFloatEnvironment::x87Control();
  const std::uint32_t savedMxcsr = CallerFloatEnvironment::mxcsr();
  // Double precision rounding up; SSE flushing to zero and rounding toward
  // zero: nothing the engine computes in.
  const std::uint16_t gameCw = 0x0A7F;
  const std::uint32_t gameMxcsr = 0xFFC0;
  const Engine engine = newEngine();
  CallerFloatEnvironment::set(gameCw, gameMxcsr);
  const Rendered melko = render(engine.get(), example("coin.mlk"));
  // Read after a successful MELKO render and again after a render that faults; both must leave the
  // caller's values as they were set.
  const std::uint16_t cwAfterMelko = CallerFloatEnvironment::x87Control();
  const std::uint32_t mxcsrAfterMelko = CallerFloatEnvironment::mxcsr();
  const Rendered fault = render(engine.get(), faultingPatch());
  const std::uint16_t cwAfterFault = CallerFloatEnvironment::x87Control();
  const std::uint32_t mxcsrAfterFault = CallerFloatEnvironment::mxcsr();
  CallerFloatEnvironment::set(savedCw, savedMxcsr);

  EXPECT_EQ(cwAfterMelko, gameCw);
  EXPECT_EQ(mxcsrAfterMelko, gameMxcsr);
  EXPECT_EQ(cwAfterFault, gameCw);
  EXPECT_EQ(mxcsrAfterFault, gameMxcsr);
  // The render made under the caller's unusual settings must still match the program's image, so
  // the engine computes in its own mode whatever the caller's mode is.
  EXPECT_TRUE(melko.image == expected[0].image);
  EXPECT_EQ(fault.message, expected[1].message);
}
#else
TEST(LibraryTest, TheCallersFloatingPointEnvironmentIsLeftAsItWas) {
  GTEST_SKIP() << "reads the x87 control word and MXCSR, which only x86-64 has";
}
#endif

// Streams a patch in pieces of the given sizes, in turn.
struct Streamed {
  // Status of vortsg_render_begin; when it fails, no pieces are requested and the other fields
  // keep their defaults.
  int beginStatus = -1;
  int status = -1;  // of the last next
  Bytes samples;    // little-endian, as in the image
  std::string message;
};

// Requests pieces whose sizes cycle through the given list, until a call fails or reports 0
// samples; the error text is read once the loop ends.
Streamed stream(vortsg_engine* engine, const Bytes& patch, const std::vector<std::size_t>& sizes) {
  Streamed s;
  s.beginStatus = vortsg_render_begin(engine, patch.data(), patch.size());
  if (s.beginStatus != VORTSG_OK) return s;
  // 100000 samples is the largest piece size any caller of this helper asks for.
  std::vector<std::int16_t> piece(100000);
  for (std::size_t turn = 0;; ++turn) {
    // Preset to a nonzero value, so a call that reports nothing cannot pass for an end of stream.
    std::size_t count = 99;
    s.status = vortsg_render_next(engine, piece.data(), sizes[turn % sizes.size()], &count);
    if (s.status != VORTSG_OK || count == 0) break;
    for (std::size_t i = 0; i < count; ++i) {
      // Each sample is split low byte first, the order of the image's data after its header, so
      // the two can be compared byte for byte.
      s.samples.push_back(static_cast<unsigned char>(piece[i] & 0xFF));
      s.samples.push_back(static_cast<unsigned char>((piece[i] >> 8) & 0xFF));
    }
  }
  s.message = vortsg_engine_error(engine);
  return s;
}

TEST(LibraryTest, StreamedPiecesJoinToTheImage) {
  const std::vector<Bytes> patches{example("explosion.mlk"), example("explosion.vrt"),
                                   example("acid-bass.vrt")};
  const auto expected = programRenders(patches);
  const Engine engine = newEngine();
  // Pieces of 1, 2 and 3 samples in turn, then pieces of 100000, then 4096 and 1 alternating;
  // however the samples are split, they must join to the image's data.
  const std::vector<std::vector<std::size_t>> pieceSizes{{1, 2, 3}, {100000}, {4096, 1}};
  for (std::size_t i = 0; i < patches.size(); ++i) {
    const Streamed s = stream(engine.get(), patches[i], pieceSizes[i]);
    EXPECT_EQ(s.status, VORTSG_OK);
    EXPECT_TRUE(s.samples ==
                Bytes(expected[i].image.begin() + VORTSG_WAV_HEADER_BYTES, expected[i].image.end()))
        << i;
  }
}

TEST(LibraryTest, AStreamReportsAFaultAtItsFirstPieceAndEnds) {
  const Engine engine = newEngine();
  const Streamed s = stream(engine.get(), faultingPatch(), {1000});
  EXPECT_EQ(s.beginStatus, VORTSG_OK);
  // The fault shows only when rendering starts, so begin succeeds and the first piece fails,
  // handing out no samples. The fault then ends the stream: a further piece is an order error that
  // reports 0 samples.
  EXPECT_EQ(s.status, VORTSG_ERROR_RENDER);
  EXPECT_TRUE(s.samples.empty());
  EXPECT_EQ(s.message, programRenders({faultingPatch()})[0].message);
  std::int16_t sample;
  std::size_t count = 9;
  EXPECT_EQ(vortsg_render_next(engine.get(), &sample, 1, &count), VORTSG_ERROR_ORDER);
  EXPECT_EQ(count, 0u);
}

TEST(LibraryTest, ARenderOrABeginAbandonsAStream) {
  const Bytes vort = example("coin.vrt");
  const Engine engine = newEngine();
  std::int16_t sample;
  std::size_t count = 0;
  ASSERT_EQ(vortsg_render_begin(engine.get(), vort.data(), vort.size()), VORTSG_OK);
  ASSERT_EQ(vortsg_render_next(engine.get(), &sample, 1, &count), VORTSG_OK);
  // A full render on the same engine abandons the open stream, so the next piece is out of order.
  render(engine.get(), vort);
  EXPECT_EQ(vortsg_render_next(engine.get(), &sample, 1, &count), VORTSG_ERROR_ORDER);

  const auto expected = programRenders({vort, vort});
  const Engine twin = newEngine();
  ASSERT_EQ(vortsg_render_begin(twin.get(), vort.data(), vort.size()), VORTSG_OK);
  ASSERT_EQ(vortsg_render_next(twin.get(), &sample, 1, &count), VORTSG_OK);
  // Beginning again abandons the stream that already gave one sample. The new stream must match
  // the second render of a two-render session, so the abandoned stream leaves the engine where one
  // full render would.
  const Streamed s = stream(twin.get(), vort, {5000});
  EXPECT_TRUE(s.samples ==
              Bytes(expected[1].image.begin() + VORTSG_WAV_HEADER_BYTES, expected[1].image.end()));
}

// Each bad input: its status and the start of its message.
struct BadInput {
  const char* what;
  std::function<int(vortsg_engine*)> call;
  int status;
  std::string message;
  // Null for calls that report no count; otherwise the count must read 0 after the failure.
  const std::size_t* counted;  // where the call reports a count, if anywhere
};

TEST(LibraryTest, BadInputGetsAStatusAndAMessage) {
  // The shared buffers are statics so the capture-less lambdas in the cases can reach them; the
  // image buffer fits exactly the WAV of coin.vrt.
  static const Bytes vort = example("coin.vrt");
  static Bytes image(vortsg_wav_size(vort.data(), vort.size()));
  static std::size_t written = 0;
  static std::int16_t samples[16];
  static std::size_t count = 0;
  const auto renderWav = [](const unsigned char* p, std::size_t n, unsigned char* wav,
                            std::size_t capacity, std::size_t* w) {
    // Builds a case that calls vortsg_render_wav with the given arguments, copied into the
    // returned lambda.
    return [=](vortsg_engine* e) { return vortsg_render_wav(e, p, n, wav, capacity, w); };
  };
  const std::vector<BadInput> cases{
      {"no engine",
       [](vortsg_engine*) {
         return vortsg_render_wav(nullptr, vort.data(), vort.size(), image.data(), image.size(),
                                  &written);
       },
       VORTSG_ERROR_ARGUMENT, "", &written},
      {"no patch", renderWav(nullptr, 123, image.data(), image.size(), &written),
       VORTSG_ERROR_ARGUMENT, "No patch", &written},
      {"a patch of 102 bytes", renderWav(vort.data(), 102, image.data(), image.size(), &written),
       VORTSG_ERROR_PATCH, "Read beyond end of file", &written},
      {"an empty patch", renderWav(vort.data(), 0, image.data(), image.size(), &written),
       VORTSG_ERROR_PATCH, "Read beyond end of file", &written},
      {"no image buffer", renderWav(vort.data(), vort.size(), nullptr, image.size(), &written),
       VORTSG_ERROR_ARGUMENT, "No buffer", &written},
      {"no byte count", renderWav(vort.data(), vort.size(), image.data(), image.size(), nullptr),
       VORTSG_ERROR_ARGUMENT, "No place", nullptr},
      {"an image buffer a byte short",
       renderWav(vort.data(), vort.size(), image.data(), image.size() - 1, &written),
       VORTSG_ERROR_BUFFER_TOO_SMALL, "Buffer too small", &written},
      {"a render that faults",
       [](vortsg_engine* e) {
         // The faulting patch is built once, on the first call, and kept for the rest of the run.
         static const Bytes bad = faultingPatch();
         return vortsg_render_wav(e, bad.data(), bad.size(), image.data(), image.size(), &written);
       },
       VORTSG_ERROR_RENDER, programRenders({faultingPatch()})[0].message, &written},
      {"a piece without begin",
       [](vortsg_engine* e) { return vortsg_render_next(e, samples, 16, &count); },
       VORTSG_ERROR_ORDER, "vortsg_render_next without vortsg_render_begin", &count},
      {"a begin with a short patch",
       [](vortsg_engine* e) { return vortsg_render_begin(e, vort.data(), 50); }, VORTSG_ERROR_PATCH,
       "Read beyond end of file", nullptr},
      {"a begin without a patch",
       [](vortsg_engine* e) { return vortsg_render_begin(e, nullptr, 123); }, VORTSG_ERROR_ARGUMENT,
       "No patch", nullptr},
      {"a piece of no samples",
       [](vortsg_engine* e) {
         // Each of these cases opens a stream first, so the piece fails on its arguments rather
         // than on call order.
         vortsg_render_begin(e, vort.data(), vort.size());
         return vortsg_render_next(e, samples, 0, &count);
       },
       VORTSG_ERROR_ARGUMENT, "No room", &count},
      {"a piece without a buffer",
       [](vortsg_engine* e) {
         vortsg_render_begin(e, vort.data(), vort.size());
         return vortsg_render_next(e, nullptr, 16, &count);
       },
       VORTSG_ERROR_ARGUMENT, "No buffer", &count},
      {"a piece without a count",
       [](vortsg_engine* e) {
         vortsg_render_begin(e, vort.data(), vort.size());
         return vortsg_render_next(e, samples, 16, nullptr);
       },
       VORTSG_ERROR_ARGUMENT, "No place", nullptr},
  };
  // After any failure, a render on the same engine must equal a new engine's first render of
  // coin.vrt.
  const Bytes fresh = programRenders({vort})[0].image;
  for (const BadInput& c : cases) {
    SCOPED_TRACE(c.what);
    const Engine engine = newEngine();
    // Preset to 77, so a call that fails without clearing the count is caught.
    written = 77;
    count = 77;
    EXPECT_EQ(c.call(engine.get()), c.status);
    // Nothing is counted as written or handed out.
    if (c.counted) {
      EXPECT_EQ(*c.counted, 0u);
    }
    // Only the start of the message is compared. The null-engine case expects an empty start,
    // which any message matches.
    EXPECT_EQ(std::string(vortsg_engine_error(engine.get())).substr(0, c.message.size()),
              c.message);
    EXPECT_STRNE(vortsg_status_text(c.status), "");
    // Nothing of the failure stays: the engine renders as a new one.
    EXPECT_TRUE(render(engine.get(), vort).image == fresh);
  }
  // Even with no engine there is a message, and vortsg_wav_size gives 0 for a missing patch and
  // for a 102-byte one.
  EXPECT_STRNE(vortsg_engine_error(nullptr), "");
  EXPECT_EQ(vortsg_wav_size(nullptr, 123), 0u);
  EXPECT_EQ(vortsg_wav_size(vort.data(), 102), 0u);
}

TEST(LibraryTest, BadRandomAndMutateArgumentsGetAStatus) {
  unsigned char patch[123];
  // size starts nonzero so the checks below can see each failing call set it to 0.
  std::size_t size = 5;
  EXPECT_EQ(vortsg_random_patch("lazer", VORTSG_VORT, 1, patch, sizeof patch, &size),
            VORTSG_ERROR_CATEGORY);
  EXPECT_EQ(size, 0u);
  // 2 is rejected as the kind argument, as are a null category name and a null output buffer.
  EXPECT_EQ(vortsg_random_patch("laser", 2, 1, patch, sizeof patch, &size), VORTSG_ERROR_ARGUMENT);
  EXPECT_EQ(vortsg_random_patch(nullptr, VORTSG_VORT, 1, patch, sizeof patch, &size),
            VORTSG_ERROR_ARGUMENT);
  EXPECT_EQ(vortsg_random_patch("laser", VORTSG_VORT, 1, nullptr, sizeof patch, &size),
            VORTSG_ERROR_ARGUMENT);
  // A 122-byte buffer is one byte short of the 123 bytes the drawn patch needs.
  EXPECT_EQ(vortsg_random_patch("laser", VORTSG_VORT, 1, patch, 122, &size),
            VORTSG_ERROR_BUFFER_TOO_SMALL);
  EXPECT_EQ(size, 0u);
  // An input of 102 bytes is a patch error for mutation, as it is for rendering.
  EXPECT_EQ(vortsg_mutate_patch(patch, 102, 1, patch, sizeof patch, &size), VORTSG_ERROR_PATCH);
  EXPECT_EQ(vortsg_mutate_patch(patch, 123, 1, nullptr, sizeof patch, &size),
            VORTSG_ERROR_ARGUMENT);
  EXPECT_STREQ(vortsg_status_text(VORTSG_ERROR_CATEGORY), "Unknown category");
}

TEST(LibraryTest, CategoriesAreTheEngines) {
  const auto all = vortsg::categories();
  // Names and titles are looked up by index in the engine's own order; the index one past the end
  // gives null for both.
  ASSERT_EQ(vortsg_category_count(), all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(vortsg_category_name(i), all[i].name);
    EXPECT_EQ(vortsg_category_title(i), all[i].title);
  }
  EXPECT_EQ(vortsg_category_name(all.size()), nullptr);
  EXPECT_EQ(vortsg_category_title(all.size()), nullptr);
}

// A draw of each kind, from a category the library finds by the name
// vortsg-render takes (CategoriesAreTheEngines checks the others' names).
TEST(LibraryTest, DrawnAndMutatedPatchesAreTheEngines) {
  struct Case {
    vortsg::Category category;
    int kind;
    std::uint64_t seed;
  };
  // A seed near the top of the 64-bit range for a VORT draw and a small seed for a MELKO draw.
  for (const Case& c : {Case{vortsg::Category::Laser, VORTSG_VORT, 0xFFFFFFFFFFFFFFF0u},
                        Case{vortsg::Category::Arpeggio, VORTSG_MELKO, 3}}) {
    const std::string name(vortsg::infoOf(c.category).name);
    SCOPED_TRACE(name);
    // The buffer is larger than the drawn record, and the reported size cuts it down to that
    // record's length.
    Bytes drawn(200);
    std::size_t size = 0;
    ASSERT_EQ(vortsg_random_patch(name.c_str(), c.kind, c.seed, drawn.data(), drawn.size(), &size),
              VORTSG_OK);
    drawn.resize(size);
    const vortsg::Patch expected = vortsg::drawPatch(
        c.category, c.kind == VORTSG_VORT ? vortsg::PatchKind::Vort : vortsg::PatchKind::Melko,
        c.seed);
    // The library's draw must be byte for byte the engine's drawPatch for the same category, kind
    // and seed.
    EXPECT_TRUE(drawn == bytesOf(expected));

    Bytes mutated(drawn.size());
    ASSERT_EQ(
        vortsg_mutate_patch(drawn.data(), drawn.size(), 5, mutated.data(), mutated.size(), &size),
        VORTSG_OK);
    EXPECT_EQ(size, drawn.size());
    // Mutating with seed 5 must give the same length and the same bytes as the engine's
    // mutatePatch.
    EXPECT_TRUE(mutated == bytesOf(vortsg::mutatePatch(expected, 5)));
  }
}

TEST(LibraryTest, TheVersionIsTheHeaders) {
  // The version string is the header's major, minor and patch numbers joined by dots.
  EXPECT_EQ(std::string(vortsg_version()), std::to_string(VORTSG_VERSION_MAJOR) + "." +
                                               std::to_string(VORTSG_VERSION_MINOR) + "." +
                                               std::to_string(VORTSG_VERSION_PATCH));
}
