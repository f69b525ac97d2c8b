#pragma once
// The boundary of every call (included by engine_state.h).
#include "float_environment.h"

namespace vortsg::library {

template <typename Body>
int engineCall(vortsg_engine* engine, Body&& body) noexcept {
  if (!engine) return VORTSG_ERROR_ARGUMENT;
  setError(*engine, "");
  const EngineFloatEnvironment environment(engine->mode);
  int status;
  try {
    status = body(*engine);
  } catch (...) {
    status = statusOfCurrentException(engine);
  }
  // A MELKO render leaves the engine in its truncating mode, and a fault
  // puts the start-up mode back: either way the engine keeps what it has.
  engine->mode = numericMode();
  return status;
}

template <typename Body>
int plainCall(Body&& body) noexcept {
  const EngineFloatEnvironment environment(NumericMode::StartUp);
  try {
    return body();
  } catch (...) {
    return statusOfCurrentException(nullptr);
  }
}

}  // namespace vortsg::library
