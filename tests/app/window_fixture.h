#pragma once
// Both windows as the program creates them, with error boxes collected
// instead of shown.
#include <QStringList>
#include <memory>

#include "debug/debug_window.h"
#include "main_window/main_window.h"
#include "numeric_mode.h"

namespace vortsg {

struct Windows {
  Windows() {
    setNumericMode(NumericMode::StartUp);
    form = std::make_unique<TForm1>();
    debug = std::make_unique<TForm2>();
    form->setDebugWindow(debug.get());
    form->errorReporter = [this](const QString& text) { errors << text; };
  }
  ~Windows() { setNumericMode(NumericMode::StartUp); }

  std::unique_ptr<TForm1> form;
  std::unique_ptr<TForm2> debug;
  QStringList errors;
};

}  // namespace vortsg
