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
  DialogArea = new QWidget(this);
  DialogArea->setObjectName(QStringLiteral("DialogArea"));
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
  MenuBar1 = new MainMenu(this, menuItems());
  MenuBar1->setCornerWidget(new NoSoundSign(*player_, MenuBar1));
  setUpGenerators();
  setUpControlTips();
  const int menuHeight = MenuBar1->sizeHint().height();
  const int rowHeight = Generators->sizeHint().height();
  MenuBar1->setGeometry(0, 0, kDialogAreaSize.width(), menuHeight);
  Generators->setGeometry(0, menuHeight, kDialogAreaSize.width(), rowHeight);
  DialogArea->setGeometry(QRect(QPoint(0, menuHeight + rowHeight), kDialogAreaSize));
  setFixedSize(kDialogAreaSize.width(), menuHeight + rowHeight + kDialogAreaSize.height());
}

// Closing the debug window is hiding it: Button6 and the View item follow.
void TForm1::setDebugWindow(TForm2* debugWindow) {
  debug_ = debugWindow;
  connect(debug_, &TForm2::closed, this, [this] {
    if (debugShown_ == 0) return;
    runHandler([this] { Button6Click(Button6); }, Button6);
    MenuBar1->refreshChecks();
  });
}

QString TForm1::statusText() const { return statusPanel_->text(); }

void TForm1::setStatusText(const QString& text) {
  StatusBar1->clearMessage();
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
  if (focus == nullptr || focus == this || focus == MenuBar1) {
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
void TForm1::ComboBox1Change(QObject*) {
  setWaveChoice(model_, ComboBox1->currentIndex(), ComboBox1->currentText().toStdU16String());
}

void TForm1::bindWaveChoice() {
  const auto shown = [this] {
    model_.waveIndex = ComboBox1->currentIndex();
    model_.waveText = ComboBox1->currentText().toStdU16String();
  };
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, shown);
  connect(ComboBox1, &QComboBox::editTextChanged, this, shown);
}

void TForm1::Edit1Change(QObject*) { setEditText(model_, 0, Edit1->text().toStdU16String()); }
void TForm1::Edit2Change(QObject*) { setEditText(model_, 1, Edit2->text().toStdU16String()); }
void TForm1::Edit3Change(QObject*) { setEditText(model_, 2, Edit3->text().toStdU16String()); }

void TForm1::CheckBox11Click(QObject*) { setFlanger(model_, CheckBox11->isChecked()); }

void TForm1::ModeClick(QObject*) {
  setMode(model_, Mode->itemIndex());
  const bool melko = state().CurrentMode == kMelkoMode;
  for (QWidget* control : melkoOnlyControls()) control->setEnabled(melko);
}

void TForm1::Button6Click(QObject*) {
  if (debugShown_ != 0) {
    debug_->hide();
    Button6->setText(QStringLiteral("Show Debug"));
    debugShown_ = 0;
  } else {
    debug_->show();
    Button6->setText(QStringLiteral("Hide Debug"));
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
  MenuBar1->addToView(toggle);
  // Its shortcut works wherever this window has focus.
  addAction(toggle);
}

}  // namespace vortsg
