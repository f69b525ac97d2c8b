/*
 * Builds the export form, with each level box enabled by its check box. The dialog keeps its
 * choices in kept_, a Fields snapshot that includes levels whose box is off. accept() replaces
 * kept_ with what the form shows, and reject() puts kept_ back on the form, so Cancel undoes edits
 * made since the last Export. settings() maps the fields to ExportSettings by indexing the arrays
 * the combo boxes were filled from, in the same order.
 */
#include "dialogs/export_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPushButton>
#include <algorithm>

namespace vortsg {
namespace {

// Range and decimals are set before the value, so usual is not clamped to the default range or
// rounded to the default two decimals.
QDoubleSpinBox* levelBox(const LevelChoice& choice, QWidget* parent) {
  auto* box = new QDoubleSpinBox(parent);
  box->setRange(choice.lowest, choice.highest);
  box->setSingleStep(choice.step);
  box->setDecimals(choice.decimals);
  box->setSuffix(QStringLiteral(" dBFS"));
  box->setValue(choice.usual);
  return box;
}

// The position of the first equal element, or the range's size when none matches.
template <typename Range, typename Value>
int indexIn(const Range& range, const Value& value) {
  return static_cast<int>(std::ranges::find(range, value) - range.begin());
}

}  // namespace

ExportDialog::ExportDialog(QWidget* parent)
    : QDialog(parent),
      format_(new QComboBox(this)),
      rate_(new QComboBox(this)),
      trim_(new QCheckBox(QStringLiteral("&Trim silence below"), this)),
      trimLevel_(levelBox(kTrimLevels, this)),
      normalize_(new QCheckBox(QStringLiteral("&Normalise peak to"), this)),
      normalizeLevel_(levelBox(kNormalizeLevels, this)),
      removeDc_(new QCheckBox(QStringLiteral("Remove &DC offset (high-pass at 5 Hz)"), this)),
      exportButton_(nullptr) {
  setObjectName(QStringLiteral("ExportDialog"));
  setWindowTitle(QStringLiteral("Export"));
  for (ExportFormat format : kExportFormats)
    format_->addItem(QString::fromUtf8(formatTitle(format).data(),
                                       static_cast<qsizetype>(formatTitle(format).size())));
  for (int rate : kExportRates)
    rate_->addItem(rate == kExportRates[0] ? QStringLiteral("%1 Hz (as rendered)").arg(rate)
                                           : QStringLiteral("%1 Hz").arg(rate));
  connect(trim_, &QCheckBox::toggled, trimLevel_, &QWidget::setEnabled);
  connect(normalize_, &QCheckBox::toggled, normalizeLevel_, &QWidget::setEnabled);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("&Format:"), format_);
  form->addRow(QStringLiteral("Sample &rate:"), rate_);
  form->addRow(trim_, trimLevel_);
  form->addRow(normalize_, normalizeLevel_);
  form->addRow(removeDc_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
  exportButton_ = buttons->addButton(QStringLiteral("&Export…"), QDialogButtonBox::AcceptRole);
  exportButton_->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // A level that starts off still gets its usual value, so the box shows it once its check box is
  // turned on.
  const ExportSettings first = kFirstExportChoices;
  kept_ = {indexIn(kExportFormats, first.format),
           indexIn(kExportRates, first.rate),
           first.trimDb.has_value(),
           first.trimDb.value_or(kTrimLevels.usual),
           first.normalizeDb.has_value(),
           first.normalizeDb.value_or(kNormalizeLevels.usual),
           first.removeOffset};
  showFields(kept_);
}

ExportSettings ExportDialog::settings() const {
  const Fields f = fields();
  ExportSettings s;
  s.format = kExportFormats[static_cast<std::size_t>(f.format)];
  s.rate = kExportRates[static_cast<std::size_t>(f.rate)];
  // An unchecked box leaves the optional empty; the level it shows survives only in Fields and
  // kept_.
  if (f.trim) s.trimDb = f.trimDb;
  if (f.normalize) s.normalizeDb = f.normalizeDb;
  s.removeOffset = f.removeDc;
  return s;
}

ExportDialog::Fields ExportDialog::fields() const {
  return {format_->currentIndex(), rate_->currentIndex(),   trim_->isChecked(),
          trimLevel_->value(),     normalize_->isChecked(), normalizeLevel_->value(),
          removeDc_->isChecked()};
}

void ExportDialog::showFields(const Fields& f) {
  format_->setCurrentIndex(f.format);
  rate_->setCurrentIndex(f.rate);
  trim_->setChecked(f.trim);
  trimLevel_->setValue(f.trimDb);
  // Set directly because setChecked emits toggled only on a change; a box that was already
  // unchecked would otherwise leave its level enabled.
  trimLevel_->setEnabled(f.trim);
  normalize_->setChecked(f.normalize);
  normalizeLevel_->setValue(f.normalizeDb);
  normalizeLevel_->setEnabled(f.normalize);
  removeDc_->setChecked(f.removeDc);
}

void ExportDialog::accept() {
  kept_ = fields();
  QDialog::accept();
}

void ExportDialog::reject() {
  // The form is restored before QDialog::reject emits rejected, so a handler that reads settings()
  // sees the kept choices.
  showFields(kept_);
  QDialog::reject();
}

}  // namespace vortsg
