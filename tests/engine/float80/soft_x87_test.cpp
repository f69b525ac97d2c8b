#include "float80/soft_x87.h"

#include <gtest/gtest.h>

namespace vortsg {
namespace {

TEST(SoftX87, Placeholder) {
  SoftX87 u;
  EXPECT_EQ(u.flags(), 0);
}

}  // namespace
}  // namespace vortsg
