#pragma once
// The Export window: format, sample rate, trim, normalisation and DC offset
// removal of the export for game engines. It keeps its choices for the session (in memory
// only): Export keeps what it shows, Cancel goes back to the kept choices.
// It does no export itself; its owner acts on `accepted`.
#include <QDialog>

#include "export/export_settings.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;

namespace vortsg {

class ExportDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ExportDialog(QWidget* parent = nullptr);

  // The export the fields describe.
  ExportSettings settings() const;

  QComboBox* formatBox() const { return format_; }
  QComboBox* rateBox() const { return rate_; }
  QCheckBox* trimBox() const { return trim_; }
  QDoubleSpinBox* trimLevel() const { return trimLevel_; }
  QCheckBox* normalizeBox() const { return normalize_; }
  QDoubleSpinBox* normalizeLevel() const { return normalizeLevel_; }
  QCheckBox* removeDcBox() const { return removeDc_; }
  QPushButton* exportButton() const { return exportButton_; }

  void accept() override;
  void reject() override;

 private:
  // Everything the fields show, including a level whose box is off.
  struct Fields {
    int format;
    int rate;
    bool trim;
    double trimDb;
    bool normalize;
    double normalizeDb;
    bool removeDc;
  };
  Fields fields() const;
  void showFields(const Fields& fields);

  QComboBox* format_;
  QComboBox* rate_;
  QCheckBox* trim_;
  QDoubleSpinBox* trimLevel_;
  QCheckBox* normalize_;
  QDoubleSpinBox* normalizeLevel_;
  QCheckBox* removeDc_;
  QPushButton* exportButton_;
  Fields kept_{};
};

}  // namespace vortsg
