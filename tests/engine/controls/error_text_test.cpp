/*
 * Checks errorBoxText, which adds a full stop only when the message lacks one; an empty message
 * becomes a lone full stop.
 */
#include "controls/error_text.h"

#include <gtest/gtest.h>

namespace vortsg {
namespace {

TEST(ErrorBoxTextTest, AppendsAFullStopOnlyWhenMissing) {
  EXPECT_EQ(errorBoxText("'12a' is not a valid integer value"),
            "'12a' is not a valid integer value.");
  EXPECT_EQ(errorBoxText("I/O error 5."), "I/O error 5.");
  EXPECT_EQ(errorBoxText(""), ".");
}

}  // namespace
}  // namespace vortsg
