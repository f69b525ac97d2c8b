#pragma once
// The main window: every sound parameter as a control, each control's
// handler writing its value at once into the program state.
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/control_model.h"
#include "controls/note_table.h"
#include "controls/slider_table.h"
#include "dialogs/file_dialogs.h"
#include "export/export_settings.h"
#include "patch/patch_file.h"
#include "random/categories.h"
#include "sound/image_store.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QStatusBar;
class QTableWidget;
class QUndoStack;

namespace vortsg {

class ExportDialog;
class GeneratorRow;
class MainMenu;
struct MenuItem;
class PlayOnChange;
class Player;
class RadioGroup;
class TForm2;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  static constexpr QSize kDialogAreaSize{510, 343};

  explicit TForm1(QWidget* parent = nullptr);

  // The debug window exists after the main window; it receives the log.
  // Closing it hides it as debugButton does.
  void setDebugWindow(TForm2* debugWindow);
  TForm2* debugWindow() const { return debug_; }

  ProgramState& state() { return model_.parameters; }
  const ProgramState& state() const { return model_.parameters; }
  std::uint8_t DebugShown() const { return debugShown_; }

  QString statusText() const;
  void setStatusText(const QString& text);

  // Shows a failure in the standard error box. Replaceable so that tests
  // can collect the messages instead of blocking on a modal box.
  std::function<void(const QString& text)> errorReporter;

  // Control handlers. They run whenever their control's value changes,
  // whether the user or the program changed it.
  // Every slider's: the value from the position, then the label.
  void sliderMoved(QObject* sender);
  void waveTypeChanged(QObject* sender);
  // The edit handlers throw ProgramError for text that is not an integer.
  void loopIterationsChanged(QObject* sender);
  void strangeByteChanged(QObject* sender);
  void melkoStrangeByteChanged(QObject* sender);
  void flangerClicked(QObject* sender);
  void modeClicked(QObject* sender);
  void debugClicked(QObject* sender);

  // Notes and steps.
  void FormCreate();
  void CreateNoteFields();
  void stepBoxClicked(QObject* sender);
  void noteGridKeyPress(QObject* sender, QChar& key);
  void RefreshNoteGrid();
  const NoteTable& noteTable() const { return gridNoteTable(); }
  // Entry 2i is the A box of step i, entry 2i + 1 its P box.
  std::array<QCheckBox*, 32> stepBoxes{};

  // Patch files. The dialogs return the chosen path, or nothing when the
  // user cancels; tests replace them.
  void loadClicked(QObject* sender);
  void saveClicked(QObject* sender);
  // What Load does once it has a path; throws ProgramError.
  void loadPatch(const QString& path);
  // Loads a patch named from outside the window (a command-line argument,
  // relative to the working folder) as Load does; a failure goes to the
  // error box.
  void openPatch(const QString& path);
  // Where File > Examples looks for patches; tests replace it.
  QString examplesFolder;

  // Edit > Randomize: a patch of the category drawn for the current mode
  // from a fresh seed. Repeating draws the last category again, from another
  // seed. Mutate moves the current patch a little and keeps the mode. Each
  // is one undo step, with its seed in the debug log.
  void randomize(Category category);
  void repeatRandomize();
  std::optional<Category> lastRandomized() const { return lastRandomized_; }
  void mutate();
  // The vortsg-render command that draws the last randomized patch again;
  // empty before the first Randomize.
  QString randomizeCommand() const { return randomizeCommand_; }

  // Runs a handler as runHandler does; once it has completed, the patch it
  // put in place sounds at once, as Generate makes it (the generator row,
  // Repeat, Mutate and File ▸ Examples). A status message the handler left
  // stays after the Generate's text.
  void runAndPlay(const std::function<void()>& handler, const QObject* source = nullptr);
  // File ▸ Examples: openPatch, then the example plays.
  void openExample(const QString& path);

  // The name of the patch last loaded or saved, without its folder and
  // extension; the save dialogs suggest it with their extension. Empty
  // before the first.
  QString patchName() const { return patchName_; }
  // The patch's name with the extension, or nothing without a name.
  QString suggestedFileName(const QString& suffix) const;

  // Adds a window's show/hide item to the View menu (and its shortcut to this window).
  void addWindowItem(QAction* toggle);
  FileDialog openDialog;
  FileDialog saveDialog;

  // Generate, playback and WAV export. Generate and Save WAV throw
  // ProgramError.
  void generateClicked(QObject* sender);
  void saveWavClicked(QObject* sender);
  void stopClicked(QObject* sender);
  FileDialog saveWavDialog;
  // Throws the ProgramError of Save WAV when there is no image to save.
  void requireImage() const;

  // Export for game engines. File ▸ Export… opens the Export window (the
  // same one all session, so it keeps its choices); its Export button asks
  // for a path with ExportPathDialog (tests replace it) and calls exportTo.
  void showExportDialog();
  ExportDialog* exportDialog() const { return exportDialog_; }
  std::function<QString(ExportFormat format)> ExportPathDialog;
  // Writes the export of the image to path as Save WAV writes the image;
  // throws ProgramError.
  void exportTo(const ExportSettings& settings, const QString& path);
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
  // only that handler. What the outermost handler changed is one step on the
  // undo stack, named after the source control.
  void runHandler(const std::function<void()>& handler, const QObject* source = nullptr);

  // The whole state the user can change, and the one path that puts it back.
  ControlModel windowState() const;
  void setWindowState(const ControlModel& state);
  // Puts a whole new state in place as one undo step with this name, unless
  // it is the state already in place.
  void putInPlace(const ControlModel& state, const QString& name);
  QUndoStack* undoStack() const { return undo_; }
  PlayOnChange* playOnChange() const { return playOnChange_; }

  // The menu bar, and below it the area that holds every control at the
  // position the control table gives it.
  MainMenu* menuBar;
  GeneratorRow* generatorRow;
  QWidget* dialogArea;

  // Controls, with their object names after them, as main_window_controls.cpp lays them out.
  QGroupBox* filterGroup;                 // GroupBox1
  QLabel* startFilterFreqLabel;           // Label2, coarse + fine
  QScrollBar* startFilterFreqSlider;      // ScrollBar1
  QScrollBar* startFilterFreqFineSlider;  // ScrollBar26
  QLabel* filterFreqBaseLabel;            // Label3, coarse + fine
  QScrollBar* filterFreqBaseSlider;       // ScrollBar2
  QScrollBar* filterFreqBaseFineSlider;   // ScrollBar27
  QLabel* filterFreqFallLabel;            // Label4, coarse + fine
  QScrollBar* filterFreqFallSlider;       // ScrollBar3
  QScrollBar* filterFreqFallFineSlider;   // ScrollBar28
  QLabel* resonanceLabel;                 // Label5, coarse + fine
  QScrollBar* resonanceSlider;            // ScrollBar4
  QScrollBar* resonanceFineSlider;        // ScrollBar29
  QGroupBox* miscGroup;                   // GroupBox2
  QLabel* loopEnvelopeFallLabel;          // Label6
  QScrollBar* loopEnvelopeFallSlider;     // ScrollBar5
  QLabel* volumeLabel;                    // Label7
  QScrollBar* volumeSlider;               // ScrollBar6
  QLabel* echoFeedbackLabel;              // Label8
  QScrollBar* echoFeedbackSlider;         // ScrollBar7
  QLabel* waveTypeCaption;                // Label1
  QComboBox* waveTypeList;                // ComboBox1
  QLabel* noteEnvelopeCaption;            // Label30
  QLabel* noteHoldLabel;                  // Label31, hexadecimal
  QScrollBar* noteHoldSlider;             // ScrollBar24
  QLabel* noteReleaseLabel;               // Label32, hexadecimal
  QScrollBar* noteReleaseSlider;          // ScrollBar25
  QLabel* loopIterationsCaption;          // Label25
  QLineEdit* loopIterationsEdit;          // Edit1
  QLabel* strangeByteCaption;             // Label26
  QLineEdit* strangeByteEdit;             // Edit2
  QLabel* melkoStrangeByteCaption;        // Label34
  QLineEdit* melkoStrangeByteEdit;        // Edit3
  QCheckBox* flangerBox;                  // CheckBox11
  QPushButton* generateButton;            // Button1
  QPushButton* stopButton;                // Button5
  QPushButton* loadButton;                // Button2
  QPushButton* saveButton;                // Button3
  QPushButton* saveWavButton;             // Button4
  QPushButton* debugButton;               // Button6
  RadioGroup* modeGroup;                  // Mode
  QGroupBox* notesGroup;                  // GroupBox3
  QTableWidget* noteGrid;                 // StringGrid1
  QLabel* stepACaption;                   // Label9
  QLabel* stepPCaption;                   // Label10
  QStatusBar* statusBar;                  // StatusBar1

 signals:
  // FormKeyPress saw "Z"/"z" (generate) or "X"/"x" (stop).
  void generateRequested();
  void stopRequested();
  // A Generate completed: images() holds its image.
  void imageChanged();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Runs the handler, with the control as its sender, whenever the control
  // emits the signal; a failure goes to the error box.
  template <typename Control, typename Signal>
  void connectHandler(Control* control, Signal signal, void (TForm1::*handler)(QObject*)) {
    connect(control, signal, this, [this, control, handler] {
      if (!puttingStateInPlace_) runHandler([&] { (this->*handler)(control); }, control);
    });
  }
  void placeMenuBar();
  // The menu bar's items, in menu order.
  std::vector<MenuItem> menuItems();
  void setUpUndo();
  void recordChange(const QObject* source);
  QUndoStack* undo_ = nullptr;
  PlayOnChange* playOnChange_ = nullptr;
  ControlModel current_;  // as the last recorded change or undo left it
  std::map<const QObject*, int> undoIds_;
  // Changes of one control merge into one step within a run; the user's
  // Generate, Save or Save WAV ends the run (a render of play on change does
  // not, so a drag with pauses stays one step).
  int changeRun_ = 0;
  bool playingOnChange_ = false;
  int handlerDepth_ = 0;
  // While setWindowState sets the controls, their handlers do not run.
  bool puttingStateInPlace_ = false;
  void setUpPatchFiles();
  // Patch files dropped on the window load as Load does.
  void setUpPatchDrops();
  void setUpGenerate();
  void setUpExport();
  void exportChosen(const ExportSettings& settings);
  ExportDialog* exportDialog_ = nullptr;
  // Generate's work; generateClicked notes how it failed.
  void generate();
  // Why the last Generate failed; empty after one that completed.
  std::string lastGenerateFailure_;
  std::unique_ptr<ImageStore> images_;
  Player* player_ = nullptr;
  // Puts a drawn or moved patch in place as one undo step, after its log
  // line.
  void putPatchInPlace(const ControlModel& next, const QString& logLine, const QString& name);
  std::optional<Category> lastRandomized_;
  QString randomizeCommand_;
  QString patchName_;
  // Load and Save start in the folder of patches last used, Save WAV and
  // Export in that of sounds, else the patches' folder.
  RecentFolder patchFolder_;
  RecentFolder soundFolder_{&patchFolder_};
  // Shows what made the patch in place (category and seed) over the status
  // text, until the patch or the status text changes.
  void showDrawn(const QString& message);
  void setUpGenerators();
  // Once the menu exists: its keys are named in the buttons' tips.
  void setUpControlTips();

  // Creates the controls, their tab order, key routing and handlers.
  class Layout;
  void createControls();
  // In the order in which a mode switch enables or disables them.
  std::array<QWidget*, 8> melkoOnlyControls() const;

  // A slider, the label that shows its value, its caption (or nullptr) and
  // the row of arithmetic behind them.
  struct SliderControl {
    const SliderRow* row;
    QScrollBar* slider;
    QLabel* label;
    QLabel* caption;
  };
  std::vector<SliderControl> sliders_;  // in the order of the model's sliders
  const SliderControl& sliderControl(const QScrollBar* slider) const;
  // The labels that show this slider's value, as the model has them.
  void showSliderValue(std::size_t slider);
  // The wave list tells the model what it shows, however it changed.
  void bindWaveChoice();

  void reportError(const std::string& message);

  // What the controls show and the parameters they edit; the controls
  // follow it.
  ControlModel model_ = startModel();
  std::uint8_t debugShown_ = 0;
  TForm2* debug_ = nullptr;
  QLabel* statusPanel_ = nullptr;
};

}  // namespace vortsg
