// vortsg: the sound generator's desktop program. It takes no arguments and
// keeps no settings.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "debug_window.h"
#include "display_check.h"
#include "main_window.h"

int main(int argc, char** argv) {
  if (!vortsg::displayConfigured(std::getenv)) {
    std::fprintf(stderr, "%s\n", vortsg::kNoDisplayMessage);
    return 1;
  }
  QApplication app(argc, argv);
  vortsg::TForm1 mainWindow;
  vortsg::TForm2 debugWindow;
  mainWindow.setDebugWindow(&debugWindow);
  mainWindow.show();
  return app.exec();
}
