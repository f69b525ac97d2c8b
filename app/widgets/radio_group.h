#pragma once
// A captioned group of radio buttons with one selected index, arranged in
// one column the way a dialog's radio group spreads its items.
#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

class QRadioButton;

namespace vortsg {

class RadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  RadioGroup(const QString& caption, const QStringList& items, QWidget* parent);

  int itemIndex() const;
  // Selects an item; itemIndexChanged follows only when the index changes.
  void setItemIndex(int index);
  int count() const;
  QRadioButton* button(int index) const;

 signals:
  // A new item was selected, by the user or by the program.
  void itemIndexChanged(int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QButtonGroup group_;
};

}  // namespace vortsg
