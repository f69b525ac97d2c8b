// vortsg: the sound generator's desktop program. It keeps no settings.
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "debug/debug_window.h"
#include "main_window/main_window.h"
#include "program_info.h"
#include "startup/command_line.h"
#include "startup/desktop_identity.h"
#include "startup/display_check.h"
#include "wave/wave_window.h"

int main(int argc, char** argv) {
  // Only the arguments after the program name are parsed; the action decides whether a window
  // opens at all.
  const vortsg::CommandLine commandLine =
      vortsg::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (commandLine.action) {
    case vortsg::CommandLine::Action::Help:
      std::fputs(vortsg::kHelp, stdout);
      return 0;
    case vortsg::CommandLine::Action::Version:
      std::printf("%s %s\n", vortsg::kProgramName, vortsg::kProgramVersion);
      return 0;
    case vortsg::CommandLine::Action::UsageError:
      std::fprintf(stderr, "vortsg: %s\n%s", commandLine.error.c_str(), vortsg::kUsage);
      // Exit status 2 marks a usage error, 1 a missing display, and 0 help or version.
      return 2;
    case vortsg::CommandLine::Action::Run:
      break;
  }
  // Checked before QApplication is built, so the program prints its own message instead of
  // starting Qt without a display.
  if (!vortsg::displayConfigured(std::getenv)) {
    std::fprintf(stderr, "%s\n", vortsg::kNoDisplayMessage);
    return 1;
  }
  QApplication app(argc, argv);
  vortsg::setUpDesktopIdentity();
  vortsg::TForm1 mainWindow;
  vortsg::TForm2 debugWindow;
  // All three windows are locals that live until app.exec returns; the main window keeps the debug
  // window's address.
  mainWindow.setDebugWindow(&debugWindow);
  vortsg::WaveWindow waveWindow;
  waveWindow.follow(&mainWindow);
  mainWindow.addWindowItem(waveWindow.toggleAction());
  mainWindow.show();
  if (commandLine.patch) {
    // Once the window is up, so that an error box has it to stand on.
    const QString path = QFile::decodeName(commandLine.patch->c_str());
    // The zero-delay timer runs only once the event loop has started. decodeName reads the
    // argument's bytes in the local file-name encoding.
    QTimer::singleShot(0, &mainWindow, [&mainWindow, path] { mainWindow.openPatch(path); });
  }
  return app.exec();
}
