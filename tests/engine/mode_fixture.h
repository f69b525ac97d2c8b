#pragma once
#include <gtest/gtest.h>

#include "numeric_mode.h"

// Every test starts and ends in the start-up mode, whatever it switched to.
class StartUpModeTest : public ::testing::Test {
 protected:
  void SetUp() override { vortsg::setNumericMode(vortsg::NumericMode::StartUp); }
  void TearDown() override { vortsg::setNumericMode(vortsg::NumericMode::StartUp); }
};
