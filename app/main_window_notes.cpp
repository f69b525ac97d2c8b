// The note grid and the step boxes of the main window.
#include <QCheckBox>
#include <QKeyEvent>
#include <QTableWidget>

#include "controls.h"
#include "key_routing.h"
#include "main_window.h"

namespace vortsg {
namespace {

// Every character typed into the grid, Enter and Escape included, goes to
// its note handler. The grid does not also search its cells for printable
// ones: typing is note entry, not navigation. Keys that type nothing (the
// arrows, Tab) are the grid's own.
class GridKeys : public QObject {
 public:
  GridKeys(TForm1* form, QTableWidget* grid) : QObject(grid), form_(form) {
    grid->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto key = typedCharacter(*static_cast<QKeyEvent*>(event));
    if (!key) return false;
    QChar typed = *key;
    form_->runHandler([&] { form_->StringGrid1KeyPress(watched, typed); }, watched);
    return key->isPrint();
  }

 private:
  TForm1* form_;
};

}  // namespace

void TForm1::FormCreate() {
  noteTable_ = BuildNoteTable();
  CreateNoteFields();
  new GridKeys(this, StringGrid1);
}

void TForm1::CreateNoteFields() {
  for (int i = 0; i < 16; ++i) {
    for (int column = 0; column < 2; ++column) {
      const int n = 2 * i + column;
      const QString name = QStringLiteral("c%1").arg(n);
      QCheckBox* box = makeCheckBox(DialogArea, name.toLatin1().constData(),
                                    QRect(column == 0 ? 235 : 255, 16 + 17 * i, 16, 17), name);
      box->show();
      connectHandler(box, &QCheckBox::toggled, &TForm1::CheckBox1Click);
      StepBoxes[n] = box;
    }
  }
}

// Toggles the flag whatever the box shows; a load sets the boxes from the
// flags while Loading is 1 and must not toggle them.
void TForm1::CheckBox1Click(QObject* sender) {
  if (state_.Loading != 0) return;
  const int n = sender->objectName().mid(1).toInt();
  if (n % 2 == 0)
    state_.working.stepA[n / 2] ^= 1;
  else
    state_.working.stepP[(n - 1) / 2] ^= 1;
}

void TForm1::StringGrid1KeyPress(QObject* sender, QChar& key) {
  const int row = StringGrid1->currentRow();
  const int column = StringGrid1->currentColumn();
  if (row >= 0 && row < 16 && key.unicode() < 128) {
    state_.working.notes[row] =
        applyGridKey(state_.working.notes[row], column, static_cast<char>(key.unicode()));
  }
  RefreshNoteGrid();
  FormKeyPress(sender, key);
}

void TForm1::RefreshNoteGrid() {
  for (int row = 0; row < 16; ++row) {
    const std::int16_t note = state_.working.notes[row];
    const QString cells[2] = {
        QString::fromStdString(noteTable_[NearestNote(noteTable_, note)].name),
        QString::number(note)};
    for (int column = 0; column < 2; ++column) {
      QTableWidgetItem* item = StringGrid1->item(row, column);
      if (item == nullptr) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        StringGrid1->setItem(row, column, item);
      }
      item->setText(cells[column]);
    }
  }
}

}  // namespace vortsg
