#include "sound/echo_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "mode_fixture.h"
#include "sound/primitives.h"

namespace vortsg {
namespace {

// The echo of a render against EchoPass on the same pass: the same slots,
// the same error.
class EchoTableTest : public StartUpModeTest {
 protected:
  std::unique_ptr<EchoTable> table = std::make_unique<EchoTable>();
  std::vector<std::int16_t> randomPass(int amplitude) {
    std::mt19937 rng(static_cast<unsigned>(amplitude));
    std::uniform_int_distribution<int> value(-amplitude, amplitude);
    std::vector<std::int16_t> pass(kPassSamples);
    for (auto& s : pass) s = static_cast<std::int16_t>(value(rng));
    return pass;
  }
};

TEST_F(EchoTableTest, SameSlotsAsEchoPassInBothModes) {
  for (NumericMode mode : {NumericMode::StartUp, NumericMode::TruncatingSingle}) {
    setNumericMode(mode);
    for (Real factor : {Real(0.3), Real(-0.7), Real(1.0), Real(0.999), Real(0.0), Real(-0.0)}) {
      for (int passes : {1, 2}) {
        auto expected = randomPass(32767);
        auto actual = expected;
        EchoPass(expected, factor);
        table->prepare(factor, passes);
        table->run(actual);
        ASSERT_EQ(actual, expected) << static_cast<double>(factor) << " " << passes;
      }
    }
  }
}

// 1e6 takes every value above 2147 out of the integer range: a pass whose
// echo sources are all 0 still renders, a pass holding such a value faults.
TEST_F(EchoTableTest, AFactorThatFaultsForSomeValuesFaultsOnlyWhereAPassHoldsThem) {
  table->prepare(Real(1e6), 2);
  std::vector<std::int16_t> quiet(kPassSamples, 0);
  quiet[0] = quiet[2] = 30000;  // slots 0..2 are never an echo source
  const auto expected = quiet;
  table->run(quiet);
  EXPECT_EQ(quiet, expected);
  auto loud = randomPass(30000);
  EXPECT_THROW(table->run(loud), FloatError);
}

}  // namespace
}  // namespace vortsg
