#include "main_window/main_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <new>

#include "controls/error_text.h"
#include "controls/model_edits.h"
#include "debug/debug_window.h"
#include "main_window/generator_row.h"
#include "main_window/key_routing.h"
#include "main_window/main_menu.h"
#include "main_window/no_sound_sign.h"
#include "patch/record_dump.h"
#include "program_error.h"
#include "startup/examples_folder.h"
#include "widgets/controls.h"
#include "widgets/decimal_separator.h"
#include "widgets/qt_text.h"
#include "widgets/radio_group.h"

namespace vortsg {

TForm1::TForm1(QWidget* parent) : QWidget(parent, fixedDialogFlags()) {
  errorReporter = [this](const QString& message) {
    QMessageBox::critical(this, QStringLiteral("Error"), message);
  };
  setWindowTitle(QStringLiteral("VORT/MELKO Sound Genertor"));
  setFont(programFont());
  move(48, 65);
  dialogArea = new QWidget(this);
  dialogArea->setObjectName(QStringLiteral("DialogArea"));
  createControls();
  bindWaveChoice();
  setUpPatchFiles();
  setUpPatchDrops();
  setUpGenerate();
  setUpExport();
  FormCreate();
  setUpUndo();
  examplesFolder = vortsg::examplesFolder(QCoreApplication::applicationDirPath());
  placeMenuBar();
}

// The window grows by the heights of the menu bar and the generator row
// below it; the dialog area keeps its size.
void TForm1::placeMenuBar() {
  menuBar = new MainMenu(this, menuItems());
  menuBar->setCornerWidget(new NoSoundSign(*player_, menuBar));
  setUpGenerators();
  setUpControlTips();
  const int menuHeight = menuBar->sizeHint().height();
  const int rowHeight = generatorRow->sizeHint().height();
  menuBar->setGeometry(0, 0, kDialogAreaSize.width(), menuHeight);
  generatorRow->setGeometry(0, menuHeight, kDialogAreaSize.width(), rowHeight);
  dialogArea->setGeometry(QRect(QPoint(0, menuHeight + rowHeight), kDialogAreaSize));
  setFixedSize(kDialogAreaSize.width(), menuHeight + rowHeight + kDialogAreaSize.height());
}

// Closing the debug window is hiding it: debugButton and the View item follow.
void TForm1::setDebugWindow(TForm2* debugWindow) {
  debug_ = debugWindow;
  connect(debug_, &TForm2::closed, this, [this] {
    if (debugShown_ == 0) return;
    runHandler([this] { debugClicked(debugButton); }, debugButton);
    menuBar->refreshChecks();
  });
}

QString TForm1::statusText() const { return statusPanel_->text(); }

void TForm1::setStatusText(const QString& text) {
  statusBar->clearMessage();
  statusPanel_->setText(text);
}

void TForm1::runHandler(const std::function<void()>& handler, const QObject* source) {
  ++handlerDepth_;
  try {
    handler();
  } catch (const ProgramError& e) {
    reportError(e.what());
  } catch (const std::bad_alloc&) {
    reportError("Out of memory");
  }
  if (--handlerDepth_ == 0) recordChange(source);
}

void TForm1::reportError(const std::string& message) { errorReporter(text(errorBoxText(message))); }

// A child's key that the child ignores travels on to the window; only keys
// typed while the window itself has the focus are the window's own. The
// window's own focus widget tells, also while another window (or none) is
// the active one. A menu closed with Escape leaves the focus with the menu
// bar, which takes its menus' letters only: the other keys are the
// window's, as before the menu opened.
void TForm1::keyPressEvent(QKeyEvent* event) {
  QWidget* focus = focusWidget();
  if (focus == nullptr || focus == this || focus == menuBar) {
    if (auto key = typedCharacter(*event)) FormKeyPress(this, *key);
  }
  QWidget::keyPressEvent(event);
}

void TForm1::FormKeyPress(QObject*, QChar& key) {
  if (key == u'Z' || key == u'z') emit generateRequested();
  if (key == u'X' || key == u'x') emit stopRequested();
}

// The selected item is the one whose text the field shows; a text the user
// typed that names no item selects none.
void TForm1::waveTypeChanged(QObject*) {
  setWaveChoice(model_, waveTypeList->currentIndex(), waveTypeList->currentText().toStdU16String());
}

void TForm1::bindWaveChoice() {
  const auto shown = [this] {
    model_.waveIndex = waveTypeList->currentIndex();
    model_.waveText = waveTypeList->currentText().toStdU16String();
  };
  connect(waveTypeList, &QComboBox::currentIndexChanged, this, shown);
  connect(waveTypeList, &QComboBox::editTextChanged, this, shown);
}

void TForm1::loopIterationsChanged(QObject*) {
  setEditText(model_, 0, loopIterationsEdit->text().toStdU16String());
}
void TForm1::strangeByteChanged(QObject*) {
  setEditText(model_, 1, strangeByteEdit->text().toStdU16String());
}
void TForm1::melkoStrangeByteChanged(QObject*) {
  setEditText(model_, 2, melkoStrangeByteEdit->text().toStdU16String());
}

void TForm1::flangerClicked(QObject*) { setFlanger(model_, flangerBox->isChecked()); }

void TForm1::modeClicked(QObject*) {
  setMode(model_, static_cast<PatchKind>(modeGroup->itemIndex()));
  const bool melko = state().CurrentMode == PatchKind::Melko;
  for (QWidget* control : melkoOnlyControls()) control->setEnabled(melko);
}

void TForm1::debugClicked(QObject*) {
  if (debugShown_ != 0) {
    debug_->hide();
    debugButton->setText(QStringLiteral("Show Debug"));
    debugShown_ = 0;
  } else {
    debug_->show();
    debugButton->setText(QStringLiteral("Hide Debug"));
    debugShown_ = 1;
  }
  debug_->clearLog();
}

void TForm1::DumpVORTStruct() {
  debug_->AppendDebugText(text(vortsg::DumpVORTStruct(state().working, decimalSeparator())));
}

void TForm1::DumpMELKOStruct() {
  debug_->AppendDebugText(text(vortsg::DumpMELKOStruct(state().melko, decimalSeparator())));
}

void TForm1::addWindowItem(QAction* toggle) {
  menuBar->addToView(toggle);
  // Its shortcut works wherever this window has focus.
  addAction(toggle);
}

}  // namespace vortsg
