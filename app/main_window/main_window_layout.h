#pragma once
// Builds the main window's controls, one call each: where the control sits,
// what it shows, its place in the tab order and the handler its changes run.
// Used only by TForm1::createControls.
#include <QRect>
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

#include "main_window/main_window.h"

namespace vortsg {

class KeyRouter;

// Each control that takes the focus has a place in the tab order of its
// parent; a group box's place stands for the controls inside it, the radio
// group's for its buttons. Sliders, buttons, the drop-down and the check box
// also hand their typed characters to FormKeyPress; edit fields, the radio
// group and the note grid do not. A handler is connected once its control
// holds its starting value, so none runs at start-up.
class TForm1::Layout {
 public:
  using Handler = void (TForm1::*)(QObject*);

  explicit Layout(TForm1& form);

  QGroupBox* group(QWidget* parent, const char* name, QRect geometry, const char* caption, int tab);
  // Labels size themselves to their text.
  QLabel* label(QWidget* parent, const char* name, QPoint topLeft, const char* startText);
  // The slider's maximum and arithmetic come from its row of the control
  // table; every slider's change runs sliderMoved, which shows the value in
  // valueLabel.
  QScrollBar* slider(QWidget* parent, const char* name, QRect geometry, QLabel* valueLabel,
                     QLabel* caption, int tab);
  QLineEdit* edit(QWidget* parent, const char* name, QRect geometry, const char* startText, int tab,
                  Handler handler);
  QPushButton* button(QWidget* parent, const char* name, QRect geometry, const char* caption,
                      int tab, Handler handler);
  QCheckBox* checkBox(QWidget* parent, const char* name, QRect geometry, const char* caption,
                      int tab, Handler handler);
  // An editable drop-down that starts with no item selected and an empty
  // text. Only the user's pick or edit runs its handler; the program
  // selecting an item does not.
  QComboBox* dropDown(QWidget* parent, const char* name, QRect geometry, const QStringList& items,
                      int tab, Handler handler);
  RadioGroup* radioGroup(QWidget* parent, const char* name, QRect geometry, const char* caption,
                         const QStringList& items, int selected, int tab, Handler handler);
  // 16 rows of a note name and a pitch; its keys go to noteGridKeyPress
  // (FormCreate).
  QTableWidget* noteGrid(QWidget* parent, const char* name, QRect geometry, int tab);
  // One text panel across the whole bar.
  QStatusBar* statusBar(QWidget* parent, const char* name, QRect geometry, const char* startText);

  // Once every control exists.
  void setTabOrder() const;

 private:
  template <typename Control>
  Control* place(Control* control, QWidget* parent, int tab) {
    tabStops_[parent].emplace_back(tab, control);
    return control;
  }
  void appendTabStops(const QWidget* parent, std::vector<QWidget*>& chain) const;

  TForm1& form_;
  KeyRouter* keys_;
  std::map<const QWidget*, std::vector<std::pair<int, QWidget*>>> tabStops_;
};

}  // namespace vortsg
