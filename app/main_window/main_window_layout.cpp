/*
 * Builds each control through the widget helpers and connects its handler through the form's
 * connectHandler; most kinds also hand their typed keys to the KeyRouter. Every call that passes
 * through place records the control's tab number under its parent in tabStops_, and slider also
 * appends its control to form_.sliders_ in control-table order. setTabOrder runs after the last
 * control and walks those records from dialogArea. It sorts each parent's stops, steps into any
 * control that has stops of its own, then links the flat chain pairwise.
 */
#include "main_window/main_window_layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <algorithm>

#include "controls/control_table.h"
#include "controls/model_edits.h"
#include "main_window/key_routing.h"
#include "main_window/note_cells.h"
#include "widgets/controls.h"
#include "widgets/qt_text.h"
#include "widgets/radio_group.h"

namespace vortsg {

// The callback holds the form by reference and hands each routed key, with its sender, to
// FormKeyPress.
TForm1::Layout::Layout(TForm1& form)
    : form_(form),
      keys_(new KeyRouter([&form](QObject* sender, QChar& key) { form.FormKeyPress(sender, key); },
                          &form)) {}

QGroupBox* TForm1::Layout::group(QWidget* parent, const char* name, QRect geometry,
                                 const char* caption, int tab) {
  return place(makeGroupBox(parent, name, geometry, text(caption)), parent, tab);
}

QLabel* TForm1::Layout::label(QWidget* parent, const char* name, QPoint topLeft,
                              const char* startText) {
  return makeLabel(parent, name, topLeft, text(startText));
}

QScrollBar* TForm1::Layout::slider(QWidget* parent, const char* name, QRect geometry,
                                   QLabel* valueLabel, QLabel* caption, int tab) {
  const SliderRow& row = *controlNamed(name)->slider;
  // The sliders are made in the order of the control table's rows.
  Q_ASSERT(&row == &sliderRowAt(form_.sliders_.size()));
  QScrollBar* slider = makeSlider(parent, name, geometry, row.max);
  form_.sliders_.push_back({&row, slider, valueLabel, caption});
  form_.connectHandler(slider, &QScrollBar::valueChanged, &TForm1::sliderMoved);
  keys_->route(slider);
  return place(slider, parent, tab);
}

QLineEdit* TForm1::Layout::edit(QWidget* parent, const char* name, QRect geometry,
                                const char* startText, int tab, Handler handler) {
  QLineEdit* edit = makeEdit(parent, name, geometry, text(startText));
  form_.connectHandler(edit, &QLineEdit::textChanged, handler);
  return place(edit, parent, tab);
}

QPushButton* TForm1::Layout::button(QWidget* parent, const char* name, QRect geometry,
                                    const char* caption, int tab, Handler handler) {
  QPushButton* button = makeButton(parent, name, geometry, text(caption));
  form_.connectHandler(button, &QPushButton::clicked, handler);
  keys_->route(button);
  return place(button, parent, tab);
}

QCheckBox* TForm1::Layout::checkBox(QWidget* parent, const char* name, QRect geometry,
                                    const char* caption, int tab, Handler handler) {
  QCheckBox* box = makeCheckBox(parent, name, geometry, text(caption));
  form_.connectHandler(box, &QCheckBox::toggled, handler);
  keys_->route(box);
  return place(box, parent, tab);
}

QComboBox* TForm1::Layout::dropDown(QWidget* parent, const char* name, QRect geometry,
                                    const QStringList& items, int tab, Handler handler) {
  auto* combo = named(new QComboBox(parent), name, geometry);
  combo->setEditable(true);
  // The text field takes what is typed as it stands: no completion, and
  // Enter adds no item.
  combo->setCompleter(nullptr);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->addItems(items);
  combo->setCurrentIndex(-1);
  const auto changed = [form = &form_, combo, handler] {
    form->runHandler([&] { (form->*handler)(combo); }, combo);
  };
  connect(combo, &QComboBox::activated, &form_, changed);
  connect(combo->lineEdit(), &QLineEdit::textEdited, &form_, changed);
  keys_->route(combo);
  return place(combo, parent, tab);
}

RadioGroup* TForm1::Layout::radioGroup(QWidget* parent, const char* name, QRect geometry,
                                       const char* caption, const QStringList& items, int selected,
                                       int tab, Handler handler) {
  auto* group = named(new RadioGroup(text(caption), items, parent), name, geometry);
  group->setItemIndex(selected);
  // Each button is a stop of the group itself, numbered by its index, so the tab chain steps into
  // the group and visits the buttons in item order.
  for (int i = 0; i < group->count(); ++i) place(group->button(i), group, i);
  form_.connectHandler(group, &RadioGroup::itemIndexChanged, handler);
  return place(group, parent, tab);
}

// Each section is one pixel longer than its cell for the grid line, so a row
// takes 17 pixels like the step boxes beside it.
QTableWidget* TForm1::Layout::noteGrid(QWidget* parent, const char* name, QRect geometry, int tab) {
  auto* grid = named(new QTableWidget(16, 2, parent), name, geometry);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  // Lowering the minimum to 1 keeps a larger header minimum from holding up the 33 and 17 pixel
  // defaults set below.
  grid->horizontalHeader()->setMinimumSectionSize(1);
  grid->verticalHeader()->setMinimumSectionSize(1);
  grid->horizontalHeader()->setDefaultSectionSize(33);
  grid->verticalHeader()->setDefaultSectionSize(17);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  // Tab moves on to the next control; the arrow keys move between cells.
  grid->setTabKeyNavigation(false);
  grid->setItemDelegate(new NoteCells(grid));
  grid->setCurrentCell(0, 0);
  return place(grid, parent, tab);
}

QStatusBar* TForm1::Layout::statusBar(QWidget* parent, const char* name, QRect geometry,
                                      const char* startText) {
  auto* bar = named(new QStatusBar(parent), name, geometry);
  bar->setSizeGripEnabled(false);
  // The label is kept on the form so generate can repaint it during a blocking render; stretch 1
  // makes it fill the bar.
  form_.statusPanel_ = new QLabel(text(startText), bar);
  bar->addWidget(form_.statusPanel_, 1);
  // There is no place call, so the status bar takes no tab stop.
  return bar;
}

void TForm1::Layout::setTabOrder() const {
  std::vector<QWidget*> chain;
  appendTabStops(form_.dialogArea, chain);
  // Each widget is linked to the one before it; with fewer than two stops no link is made.
  for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TForm1::Layout::appendTabStops(const QWidget* parent, std::vector<QWidget*>& chain) const {
  // This is a copy, since sorting must not change tabStops_. at throws if the parent recorded no
  // stops, and the stable sort keeps creation order among equal numbers.
  std::vector<std::pair<int, QWidget*>> stops = tabStops_.at(parent);
  std::ranges::stable_sort(stops, {}, &std::pair<int, QWidget*>::first);
  for (const auto& [tab, control] : stops) {
    // A control that is itself a parent, such as a group box, is replaced by its own sorted stops,
    // so the group never takes the focus itself; the Filter group's place 0 thus expands into its
    // eight sliders.
    if (tabStops_.contains(control))
      appendTabStops(control, chain);
    else
      chain.push_back(control);
  }
}

}  // namespace vortsg
