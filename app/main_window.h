#pragma once
// The main window: every sound parameter as a control, each control's
// handler writing its value at once into the program state.
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "file_dialogs.h"
#include "image_store.h"
#include "controls/note_table.h"
#include "program_state.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QStatusBar;
class QTableWidget;

namespace vortsg {

class KeyRouter;
class Player;
class RadioGroup;
class TForm2;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  // The debug window exists after the main window; it receives the log.
  void setDebugWindow(TForm2* debugWindow);
  TForm2* debugWindow() const { return debug_; }

  ProgramState& state() { return state_; }
  const ProgramState& state() const { return state_; }
  std::uint8_t DebugShown() const { return debugShown_; }

  QString statusText() const;
  void setStatusText(const QString& text);

  // Shows a failure in the standard error box. Replaceable so that tests
  // can collect the messages instead of blocking on a modal box.
  std::function<void(const QString& text)> errorReporter;

  // Control handlers. They run whenever their control's value changes,
  // whether the user or the program changed it.
  void ScrollBar1Change(QObject* sender);
  void ScrollBar2Change(QObject* sender);
  void ScrollBar3Change(QObject* sender);
  void ScrollBar4Change(QObject* sender);
  void ScrollBar26Change(QObject* sender);
  void ScrollBar27Change(QObject* sender);
  void ScrollBar28Change(QObject* sender);
  void ScrollBar29Change(QObject* sender);
  void ScrollBar5Change(QObject* sender);
  void ScrollBar6Change(QObject* sender);
  void ScrollBar7Change(QObject* sender);
  void ScrollBar24Change(QObject* sender);
  void ScrollBar25Change(QObject* sender);
  void ComboBox1Change(QObject* sender);
  // The edit handlers throw ProgramError for text that is not an integer.
  void Edit1Change(QObject* sender);
  void Edit2Change(QObject* sender);
  void Edit3Change(QObject* sender);
  void CheckBox11Click(QObject* sender);
  void ModeClick(QObject* sender);
  void Button6Click(QObject* sender);

  // Notes and steps.
  void FormCreate();
  void CreateNoteFields();
  void CheckBox1Click(QObject* sender);
  void StringGrid1KeyPress(QObject* sender, QChar& key);
  void RefreshNoteGrid();
  const NoteTable& noteTable() const { return noteTable_; }
  // Entry 2i is the A box of step i, entry 2i + 1 its P box.
  std::array<QCheckBox*, 32> StepBoxes{};

  // Patch files. The dialogs return the chosen path, or nothing when the
  // user cancels; tests replace them.
  void Button2Click(QObject* sender);
  void Button3Click(QObject* sender);
  FileDialog OpenDialog1;
  FileDialog SaveDialog1;

  // Generate, playback and WAV export. Generate and Save WAV throw
  // ProgramError.
  void Button1Click(QObject* sender);  // Generate
  void Button4Click(QObject* sender);  // Save WAV
  void Button5Click(QObject* sender);  // stop the sound
  FileDialog SaveDialog2;
  // Milliseconds of a monotonic clock, read just before and after each
  // render; tests replace it.
  std::function<std::int64_t()> tickCount;
  const ImageStore& images() const { return *images_; }
  Player* player() const { return player_; }

  // Typed characters of the window and of the controls that route keys.
  void FormKeyPress(QObject* sender, QChar& key);

  // The record dumps, appended to the debug log.
  void DumpVORTStruct();
  void DumpMELKOStruct();

  // Runs a handler; a ProgramError it throws goes to the error box and ends
  // only that handler.
  void runHandler(const std::function<void()>& handler);

  // Controls, by their names.
  QGroupBox* GroupBox1;
  QGroupBox* GroupBox2;
  QGroupBox* GroupBox3;
  QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8;
  QLabel *Label9, *Label10, *Label25, *Label26, *Label27, *Label28, *Label29, *Label30;
  QLabel *Label31, *Label32, *Label33, *Label34, *Label35, *Label36, *Label37;
  QScrollBar *ScrollBar1, *ScrollBar2, *ScrollBar3, *ScrollBar4;
  QScrollBar *ScrollBar26, *ScrollBar27, *ScrollBar28, *ScrollBar29;
  QScrollBar *ScrollBar5, *ScrollBar6, *ScrollBar7, *ScrollBar24, *ScrollBar25;
  QComboBox* ComboBox1;
  QLineEdit *Edit1, *Edit2, *Edit3;
  QCheckBox* CheckBox11;
  QPushButton *Button1, *Button2, *Button3, *Button4, *Button5, *Button6;
  RadioGroup* Mode;
  QTableWidget* StringGrid1;
  QStatusBar* StatusBar1;

 signals:
  // FormKeyPress saw "Z"/"z" (generate) or "X"/"x" (stop).
  void generateRequested();
  void stopRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Runs the handler, with the control as its sender, whenever the control
  // emits the signal; a failure goes to the error box.
  template <typename Control, typename Signal>
  void connectHandler(Control* control, Signal signal, void (TForm1::*handler)(QObject*)) {
    connect(control, signal, this,
            [this, control, handler] { runHandler([&] { (this->*handler)(control); }); });
  }
  void setUpPatchFiles();
  void setUpGenerate();
  std::unique_ptr<ImageStore> images_;
  Player* player_ = nullptr;
  void refreshControls();
  void refreshFilterSliders(int index, QScrollBar* fine, QScrollBar* coarse);
  NoteTable noteTable_;
  void createControls();
  void setTabOrder();
  // In the order in which a mode switch enables or disables them.
  std::array<QWidget*, 8> melkoOnlyControls() const;
  void connectHandlers();
  void routeKeys();
  void coarseFilterChanged(int index, QScrollBar* slider);
  void fineFilterChanged(int index, QScrollBar* slider);
  void showFilterLabel(int index);
  std::uint8_t editByte(const QLineEdit* edit) const;
  void reportError(const std::string& message);

  ProgramState state_;
  std::uint8_t debugShown_ = 0;
  TForm2* debug_ = nullptr;
  KeyRouter* keyRouter_ = nullptr;
  QLabel* statusPanel_ = nullptr;
};

}  // namespace vortsg
