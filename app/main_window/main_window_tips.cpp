// A tip on every control of the dialog area: what it changes in the sound,
// and its range. Slider ranges come from the slider table, byte ranges from
// the record's field types, keys from the menu's items, so each fact is
// written once. Captions and value labels show their control's tip.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <limits>

#include "controls/slider_range.h"
#include "main_window/main_menu.h"
#include "main_window/main_window.h"
#include "widgets/decimal_separator.h"
#include "widgets/qt_text.h"
#include "widgets/radio_group.h"

namespace vortsg {
namespace {

// What each slider does to the sound, by the row it edits.
QString sliderEffect(const SliderRow& row) {
  // Indexed by row.filter for both the coarse and the fine rows, so its order of start freq, base,
  // fall and resonance must match the filter index the rows carry, from 0 to 3.
  static const char* const filterEffects[] = {
      "Start filter freq: how far the filter opens at each note's start; this part falls away "
      "during the note. Higher is brighter.",
      "Filter freq base: how far the filter stays open during the whole note. Higher is "
      "brighter.",
      "Filter freq fall: how long the start filter freq lasts. Each sample keeps this share of "
      "it, so values near 1 fall slowly and lower values give a short pluck.",
      "Resonance: the filter's damping. Low values let it ring and squelch, high values "
      "smooth it; at 1 the sound is silent.",
  };
  // Each SliderEdits value gets its own case, so a new value added to the type needs a case here
  // or its slider gets an empty effect.
  switch (row.edits) {
    case SliderEdits::FilterCoarse:
      return QString::fromUtf8(filterEffects[row.filter]);
    case SliderEdits::FilterFine:
      // The fine slider repeats its filter value's text and adds one sentence, so both sliders of
      // a value describe the same parameter.
      return QString::fromUtf8(filterEffects[row.filter]) +
             QStringLiteral(" This is the fine slider; the label shows coarse + fine.");
    case SliderEdits::LoopEnvelopeFall:
      return QStringLiteral(
          "Loop envelope fall: every new note multiplies start filter freq and filter freq base "
          "by this, so below 1 each note sounds duller than the last and above 1 brighter.");
    case SliderEdits::Volume:
      return QStringLiteral(
          "Volume: how loud the wave goes into the filter. Too high clips and distorts.");
    case SliderEdits::EchoFeedback:
      return QStringLiteral("Echo feedback: how strong the echo is; 0 is none.");
    case SliderEdits::NoteHoldPos:
      return QStringLiteral(
          "MELKO note hold: samples of each note played at full level before it fades "
          "(hexadecimal).");
    case SliderEdits::NoteReleasePos:
      return QStringLiteral(
          "MELKO note release: samples the fade to silence after the hold takes (hexadecimal).");
  }
  // Reached only for a value that no case names; the tip then starts with the range alone.
  return {};
}

template <typename Field>
QString byteRange() {
  // The top of the range is the largest value of the record field's own type, so the tip follows
  // any change to that field's type.
  return QStringLiteral("From 0 to %1.").arg(std::numeric_limits<Field>::max());
}

// One tip for a caption and its control keeps the two from ever telling different things.
void setTip(std::initializer_list<QWidget*> widgets, const QString& tip) {
  for (QWidget* widget : widgets) widget->setToolTip(tip);
}

}  // namespace

void TForm1::setUpControlTips() {
  // Fetched once, so every range text uses the same decimal separator as the value labels.
  const std::string separator = decimalSeparator();
  for (const SliderControl& c : sliders_) {
    const SliderRange range = sliderRange(*c.row, separator);
    c.slider->setToolTip(sliderEffect(*c.row) +
                         QStringLiteral("\nFrom %1 to %2 in steps of %3.")
                             .arg(text(range.lowest), text(range.highest), text(range.step)));
  }
  // A caption or value label tells what its slider does (a shared label, its
  // first slider's); the range is the slider's own.
  for (std::size_t i = 0; i < sliders_.size(); ++i) {
    const SliderControl& c = sliders_[i];
    // Sliders that share a label sit next to each other in sliders_, so only the first of such a
    // run sets the label's tip and the second does not overwrite it.
    if (i == 0 || sliders_[i - 1].label != c.label) c.label->setToolTip(sliderEffect(*c.row));
    // A slider with no caption of its own has a null caption and is skipped.
    if (c.caption) c.caption->setToolTip(sliderEffect(*c.row));
  }
  // sliderControl dereferences its search result without a check, so only sliders that are in
  // sliders_ may be passed here.
  const auto effectOf = [this](const QScrollBar* slider) {
    return sliderEffect(*sliderControl(slider).row);
  };
  // The one envelope caption covers both MELKO sliders, so its tip is the hold text, a line break,
  // then the release text.
  setTip({noteEnvelopeCaption}, effectOf(noteHoldSlider) + u'\n' + effectOf(noteReleaseSlider));

  // The wave names come from the list's first three items, so the tip always names them as the
  // list shows them.
  setTip({waveTypeCaption, waveTypeList},
         QStringLiteral("Wave type: the sound's raw tone. %1: a sawtooth in VORT mode, a square "
                        "wave in MELKO mode. %2: a spiky, buzzing wave. %3: noise, for hits and "
                        "explosions.")
             .arg(waveTypeList->itemText(0), waveTypeList->itemText(1), waveTypeList->itemText(2)));
  setTip({loopIterationsCaption, loopIterationsEdit},
         QStringLiteral("Loop iterations: how many times the 16 steps play again after the "
                        "first time. ") +
             byteRange<decltype(TVORTStruct::cVal1)>());
  setTip({strangeByteCaption, strangeByteEdit},
         QStringLiteral("Strange byte: 0 is off; any other value adds a second, slightly sharp "
                        "sawtooth, and with %1 a second spike whose spacing it sets. ")
                 .arg(waveTypeList->itemText(1)) +
             byteRange<decltype(TVORTStruct::cVal2)>());
  setTip({melkoStrangeByteCaption, melkoStrangeByteEdit},
         QStringLiteral("MELKO strange byte: 0 is off; any other value adds a comb filter with a "
                        "delay of that many samples, for a hollow, metallic tone. ") +
             byteRange<decltype(TMELKOStruct::strange2)>());
  flangerBox->setToolTip(
      QStringLiteral("MELKO flanger: sweeps a jet-like whoosh through the sound. On or off."));
  modeGroup->setToolTip(
      QStringLiteral("VORT or MELKO: two sound engines with their own waves and envelope. Save "
                     "writes the mode's patch; the MELKO controls work in MELKO mode only."));
  noteGrid->setToolTip(QStringLiteral(
      "Notes: the pitch of each of the 16 steps, a name and its number. In the name column "
      "Q 2 W 3 E R 5 T 6 Y 7 U type C-5 to B-5, + and - move an octave; in the number column "
      "+ and - move one up or down."));
  const QString accent = QStringLiteral(
      "A (accent): the step's note starts with the filter opened wider, for a stronger attack.");
  const QString slide = QStringLiteral(
      "P (slide): the step glides from the previous step's pitch to its own instead of starting "
      "a new note.");
  stepACaption->setToolTip(accent);
  stepPCaption->setToolTip(slide);
  // Even indexes are the A column and odd ones the P column, as the boxes were created; i = 5
  // gives "Step 3. " followed by the slide text.
  for (std::size_t i = 0; i < stepBoxes.size(); ++i)
    stepBoxes[i]->setToolTip(QStringLiteral("Step %1. ").arg(i / 2 + 1) +
                             (i % 2 == 0 ? accent : slide));

  // The window's own key, then the keys the menu gives the same command.
  const auto keysOf = [this](const char* item, QStringList keys = {}) {
    // A missing menu item adds nothing; NativeText spells each key the way the platform shows it.
    if (const auto* action = menuBar->findChild<QAction*>(QString::fromLatin1(item)))
      for (const QKeySequence& key : action->shortcuts())
        keys << key.toString(QKeySequence::NativeText);
    return QStringLiteral(" (%1)").arg(keys.join(QStringLiteral(", ")));
  };
  // Z and X are the window's own keys for Generate and Stop, so they lead these two tips.
  generateButton->setToolTip(QStringLiteral("Make the sound and play it") +
                             keysOf("soundGenerate", {QStringLiteral("Z")}));
  stopButton->setToolTip(QStringLiteral("Stop the sound") +
                         keysOf("soundStop", {QStringLiteral("X")}));
  loadButton->setToolTip(QStringLiteral("Open a .vrt or .mlk patch") + keysOf("fileLoad"));
  saveButton->setToolTip(QStringLiteral("Save the patch of the current mode") + keysOf("fileSave"));
  saveWavButton->setToolTip(QStringLiteral("Save the last generated sound as a WAV file") +
                            keysOf("fileSaveWav"));
  debugButton->setToolTip(QStringLiteral("Show or hide the debug window and its log") +
                          keysOf("viewDebug"));
}

}  // namespace vortsg
