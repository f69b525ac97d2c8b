// The note grid and the step boxes of the main window.
#include <QCheckBox>
#include <QKeyEvent>
#include <QTableWidget>

#include "controls/model_edits.h"
#include "main_window/key_routing.h"
#include "main_window/main_window.h"
#include "widgets/controls.h"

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
    form_->runHandler([&] { form_->noteGridKeyPress(watched, typed); }, watched);
    return key->isPrint();
  }

 private:
  TForm1* form_;
};

}  // namespace

void TForm1::FormCreate() {
  CreateNoteFields();
  new GridKeys(this, noteGrid);
}

void TForm1::CreateNoteFields() {
  for (int i = 0; i < 16; ++i) {
    for (int column = 0; column < 2; ++column) {
      const int n = 2 * i + column;
      const QString name = QStringLiteral("c%1").arg(n);
      QCheckBox* box = makeCheckBox(dialogArea, name.toLatin1().constData(),
                                    QRect(column == 0 ? 235 : 255, 16 + 17 * i, 16, 17), name);
      box->show();
      connectHandler(box, &QCheckBox::toggled, &TForm1::stepBoxClicked);
      stepBoxes[n] = box;
    }
  }
}

// Toggles the flag whatever the box shows; a load sets the boxes from the
// flags while Loading is 1 and must not toggle them.
void TForm1::stepBoxClicked(QObject* sender) {
  const int n = sender->objectName().mid(1).toInt();
  setStepBox(model_, static_cast<std::size_t>(n), static_cast<QCheckBox*>(sender)->isChecked());
}

void TForm1::noteGridKeyPress(QObject* sender, QChar& key) {
  typeGridKey(model_, noteGrid->currentRow(), noteGrid->currentColumn(), key.unicode());
  RefreshNoteGrid();
  FormKeyPress(sender, key);
}

void TForm1::RefreshNoteGrid() {
  for (int row = 0; row < kSteps; ++row) {
    for (int column = 0; column < 2; ++column) {
      QTableWidgetItem* item = noteGrid->item(row, column);
      if (item == nullptr) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        noteGrid->setItem(row, column, item);
      }
      item->setText(QString::fromStdU16String(gridCellText(model_, row, column)));
    }
  }
}

}  // namespace vortsg
