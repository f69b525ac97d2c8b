#pragma once
// The test command starts a sound server of its own and sets
// VORTSG_REQUIRE_PLAYBACK: there a playback test that lacks what it needs
// fails instead of skipping.
#include <QtTest>

#define VORTSG_SKIP_UNLESS_PLAYBACK_REQUIRED(message)           \
  do {                                                          \
    if (qEnvironmentVariableIsSet("VORTSG_REQUIRE_PLAYBACK")) { \
      QFAIL(message);                                           \
    }                                                           \
    QSKIP(message);                                             \
  } while (false)
