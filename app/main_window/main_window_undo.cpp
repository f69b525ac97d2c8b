// Undo and redo of the user's changes, and play on change. After every
// handler the user's action ran, the window's whole state is compared with
// the state before; a difference is one step on the undo stack. Load,
// Randomize and Mutate make a whole new state and put it in place as one
// step, through the same path as undo and redo.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QUndoStack>
#include <algorithm>
#include <array>
#include <map>
#include <string_view>
#include <utility>

#include "controls/control_table.h"
#include "main_window/main_window.h"
#include "main_window/play_on_change.h"
#include "widgets/fitted_text.h"
#include "widgets/radio_group.h"

namespace vortsg {
namespace {

// What the Edit menu calls a change of each control ("Undo volume").
QString changeName(const QObject* source) {
  if (source == nullptr) return QStringLiteral("change");
  const QByteArray name = source->objectName().toLatin1();
  if (const ControlRow* row = controlNamed(name.constData()))
    return QString::fromLatin1(row->undoName.data(), static_cast<qsizetype>(row->undoName.size()));
  if (name.startsWith('c')) return QStringLiteral("step box");
  return QString::fromLatin1(name);
}

class ChangeCommand : public QUndoCommand {
 public:
  // id -1 never merges: two Loads are two steps. A handler's change has
  // already happened when it is pushed; a whole state is put in place by the
  // push.
  ChangeCommand(TForm1& form, ControlModel before, ControlModel after, int id, int run,
                const QString& name, bool done)
      : QUndoCommand(name),
        form_(form),
        before_(std::move(before)),
        after_(std::move(after)),
        id_(id),
        run_(run),
        done_(done) {}

  int id() const override { return id_; }

  // A drag or a run of keys in one control is one step; one that ends where
  // it began is none.
  bool mergeWith(const QUndoCommand* other) override {
    const auto* next = static_cast<const ChangeCommand*>(other);
    if (next->run_ != run_) return false;
    after_ = next->after_;
    setObsolete(after_ == before_);
    return true;
  }

  void undo() override { form_.setWindowState(before_); }
  void redo() override {
    if (!done_) form_.setWindowState(after_);
    done_ = false;
  }

 private:
  TForm1& form_;
  ControlModel before_;
  ControlModel after_;
  int id_;
  int run_;
  bool done_;
};

}  // namespace

void TForm1::setUpUndo() {
  undo_ = new QUndoStack(this);
  playOnChange_ = new PlayOnChange(this);
  connect(playOnChange_, &PlayOnChange::generate, this, [this] {
    playingOnChange_ = true;
    emit generateRequested();
    playingOnChange_ = false;
  });
  current_ = windowState();
}

// The model, with the numeric mode in force: a sound a person had sounds
// the same again only in the mode it was rendered in.
ControlModel TForm1::windowState() const {
  ControlModel s = model_;
  s.parameters.Loading = 0;
  s.numericMode = numericMode();
  return s;
}

// No control's handler runs while the controls are set: nothing is logged,
// and each value is put back exactly, not recomputed. The controls' signals
// are not blocked, since the toolkit's own parts use them too (the note
// grid's model tells the grid what to repaint). With play on change, the
// sound of the state follows, as after any change.
void TForm1::setWindowState(const ControlModel& s) {
  setNumericMode(s.numericMode);
  const QScopedValueRollback quiet(puttingStateInPlace_, true);
  const std::uint8_t loading = state().Loading;
  model_ = s;
  model_.parameters.Loading = loading;
  for (std::size_t i = 0; i < sliders_.size(); ++i) {
    sliders_[i].slider->setValue(s.sliderPositions[i]);
    showSliderValue(i);
  }
  modeGroup->setItemIndex(static_cast<int>(s.parameters.CurrentMode));
  for (QWidget* control : melkoOnlyControls())
    control->setEnabled(s.parameters.CurrentMode == PatchKind::Melko);
  loopIterationsEdit->setText(QString::fromStdU16String(s.edits[0]));
  strangeByteEdit->setText(QString::fromStdU16String(s.edits[1]));
  melkoStrangeByteEdit->setText(QString::fromStdU16String(s.edits[2]));
  waveTypeList->setCurrentIndex(s.waveIndex);
  waveTypeList->setEditText(QString::fromStdU16String(s.waveText));
  flangerBox->setChecked(s.flanger);
  for (std::size_t i = 0; i < stepBoxes.size(); ++i) stepBoxes[i]->setChecked(s.stepBoxes[i]);
  RefreshNoteGrid();
  current_ = s;
  playOnChange_->changed();
}

void TForm1::recordChange(const QObject* source) {
  if (undo_ == nullptr) return;
  // Generate and Save fill the MELKO record from the working one: that is
  // the program deriving a record, not the user changing a parameter.
  const std::array<const QObject*, 6> derivers = {this,          generateButton, saveButton,
                                                  saveWavButton, stopButton,     debugButton};
  const bool derived = std::ranges::find(derivers, source) != derivers.end();
  if (derived && !playingOnChange_) ++changeRun_;
  ControlModel after = windowState();
  if (after == current_) return;
  if (derived) {
    current_ = std::move(after);
    return;
  }
  ControlModel before = std::move(current_);
  current_ = after;
  int id = -1;
  if (source != nullptr) {
    auto [entry, added] = undoIds_.try_emplace(source, static_cast<int>(undoIds_.size()));
    id = entry->second;
  }
  undo_->push(new ChangeCommand(*this, std::move(before), std::move(after), id, changeRun_,
                                changeName(source), true));
  playOnChange_->changed();
}

void TForm1::putInPlace(const ControlModel& state, const QString& name) {
  if (state == current_) return;
  undo_->push(new ChangeCommand(*this, current_, state, -1, changeRun_, name, false));
}

}  // namespace vortsg
