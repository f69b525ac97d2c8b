// File ▸ Export…: the Export window and its choices, and the export it makes
// through an injected file dialog, decoded again with libsndfile.
#include <sndfile.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <optional>

#include "debug/debug_window.h"
#include "dialogs/export_dialog.h"
#include "export/encode.h"
#include "export/export_image.h"
#include "export/image_samples.h"
#include "export/trim.h"
#include "main_window/main_menu.h"
#include "scoped_environment.h"
#include "support/child_process.h"
#include "support/qt_adapters.h"
#include "support/record_builders.h"
#include "widgets/qt_text.h"
#include "window_fixture.h"

// Lets ExportSettings be a QTest data column, as anExportFromTheWindowDecodes_data needs.
Q_DECLARE_METATYPE(vortsg::ExportSettings)

namespace vortsg {
namespace {

// Check opened before relying on info.
struct Decoded {
  SF_INFO info{};
  bool opened = false;
};

// Opens the file only to read its header (rate, channels, format, frame count) and closes it at
// once; no samples are read.
Decoded decode(const QString& path) {
  Decoded d;
  SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &d.info);
  d.opened = file != nullptr;
  if (file) sf_close(file);
  return d;
}

}  // namespace

// init points the main window's ExportPathDialog at a lambda that records each format asked for
// and returns answer; an empty answer is how a test plays a cancelled file dialog, and every
// export lands in the per-test temporary directory.
class ExportWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<Windows> w;
  // The formats the injected file dialog was asked for, and its answer.
  QList<ExportFormat> asked;
  QString answer;

  TForm1& form() { return *w->form; }
  QString path(const QString& name) const { return dir->filePath(name); }
  // Lists files and folders without . and .., so the directory can be compared before and after an
  // export.
  QStringList files() const {
    return QDir(dir->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
  }

  // A sound with a tail to trim (the window's first state is silent).
  void generate() {
    // The handler runs through runHandler so that a failure is collected in w->errors instead of
    // escaping the test.
    form().state().working = test::fadingVortRecord();
    form().runHandler([this] { form().generateClicked(form().generateButton); });
  }
  void triggerExport() {
    auto* item = form().findChild<QAction*>(QStringLiteral("fileExport"));
    QVERIFY(item);
    item->trigger();
  }
  // QVERIFY cannot be used in a function that returns a value, so a window that did not open stops
  // the run with qFatal.
  ExportDialog* openDialog() {
    triggerExport();
    ExportDialog* dialog = form().exportDialog();
    if (dialog == nullptr || !dialog->isVisible()) qFatal("the Export window did not open");
    return dialog;
  }
  // Everything the fields show, a level whose box is off included.
  static QVariantList fieldsOf(const ExportDialog& d) {
    // Level values are read even when their checkbox is off, which settings() would leave out.
    return {d.formatBox()->currentIndex(), d.rateBox()->currentIndex(),
            d.trimBox()->isChecked(),      d.trimLevel()->value(),
            d.normalizeBox()->isChecked(), d.normalizeLevel()->value(),
            d.removeDcBox()->isChecked()};
  }
  // Combo indexes come from each value's position in kExportFormats and kExportRates; a level is
  // written only when the setting has one, so an unchecked box keeps whatever level it had.
  static void choose(ExportDialog& d, const ExportSettings& s) {
    d.formatBox()->setCurrentIndex(
        static_cast<int>(std::ranges::find(kExportFormats, s.format) - kExportFormats.begin()));
    d.rateBox()->setCurrentIndex(
        static_cast<int>(std::ranges::find(kExportRates, s.rate) - kExportRates.begin()));
    d.trimBox()->setChecked(s.trimDb.has_value());
    if (s.trimDb) d.trimLevel()->setValue(*s.trimDb);
    d.normalizeBox()->setChecked(s.normalizeDb.has_value());
    if (s.normalizeDb) d.normalizeLevel()->setValue(*s.normalizeDb);
    d.removeDcBox()->setChecked(s.removeOffset);
  }
  // A copy of the rendered bytes, so that after an export the test can check that the image did
  // not change.
  std::vector<std::uint8_t> image() {
    const auto bytes = form().images().image();
    return {bytes.begin(), bytes.end()};
  }

 private slots:
  void init() {
    dir = std::make_unique<QTemporaryDir>();
    w = std::make_unique<Windows>();
    asked.clear();
    answer.clear();
    form().ExportPathDialog = [this](ExportFormat format) {
      asked << format;
      return answer;
    };
  }
  void cleanup() {
    // The windows go first; resetting dir then removes everything the test wrote.
    w.reset();
    dir.reset();
  }

  void theWindowOffersTheEnginesChoices() {
    generate();
    const QList<QWidget*> areaBefore = form().dialogArea->findChildren<QWidget*>();
    const QRect areaGeometry = form().dialogArea->geometry();
    ExportDialog* d = openDialog();
    // The Export window is a separate, non-modal top-level window, so the main window's dialogArea
    // keeps its children and geometry.
    QVERIFY(d->isWindow());
    QVERIFY(!d->isModal());
    QCOMPARE(form().dialogArea->findChildren<QWidget*>(), areaBefore);
    QCOMPARE(form().dialogArea->geometry(), areaGeometry);

    // Items follow the order of the tables, which is what choose relies on to turn a value into an
    // index.
    QCOMPARE(d->formatBox()->count(), qsizetype(kExportFormats.size()));
    for (std::size_t i = 0; i < kExportFormats.size(); ++i)
      QCOMPARE(d->formatBox()->itemText(int(i)), text(formatTitle(kExportFormats[i])));
    QCOMPARE(d->rateBox()->count(), qsizetype(kExportRates.size()));
    for (std::size_t i = 0; i < kExportRates.size(); ++i)
      QVERIFY(d->rateBox()->itemText(int(i)).startsWith(QString::number(kExportRates[i])));
    const std::pair<QDoubleSpinBox*, LevelChoice> levels[] = {
        {d->trimLevel(), kTrimLevels}, {d->normalizeLevel(), kNormalizeLevels}};
    // Each level box takes its range, step, decimals and first value from its LevelChoice.
    for (const auto& [box, choice] : levels) {
      QCOMPARE(box->minimum(), choice.lowest);
      QCOMPARE(box->maximum(), choice.highest);
      QCOMPARE(box->singleStep(), choice.step);
      QCOMPARE(box->decimals(), choice.decimals);
      QCOMPARE(box->value(), choice.usual);
    }
    QCOMPARE(d->settings(), kFirstExportChoices);
    QVERIFY(!d->removeDcBox()->isChecked());
    QCOMPARE(d->trimLevel()->isEnabled(), kFirstExportChoices.trimDb.has_value());
    QCOMPARE(d->normalizeLevel()->isEnabled(), kFirstExportChoices.normalizeDb.has_value());
    QVERIFY(!kFirstExportChoices.normalizeDb);
    // Normalizing starts off; checking its box enables the level and puts kNormalizeLevels.usual
    // into settings().
    d->normalizeBox()->setChecked(true);
    QVERIFY(d->normalizeLevel()->isEnabled());
    QCOMPARE(d->settings().normalizeDb, std::optional(kNormalizeLevels.usual));
  }

  // Export keeps the choices for the next time; Cancel goes back to them.
  // None of it reaches the disk.
  void theChoicesStayForTheSession() {
    // HOME and XDG_CONFIG_HOME point into the temporary directory, so any settings file written
    // would appear there; the final empty files() shows the choices stay in memory only.
    const ScopedEnvironment home("HOME", QFile::encodeName(path(QStringLiteral("home"))));
    const ScopedEnvironment config("XDG_CONFIG_HOME",
                                   QFile::encodeName(path(QStringLiteral("config"))));
    generate();
    ExportDialog* d = openDialog();
    choose(
        *d,
        {.format = ExportFormat::Flac, .rate = 48000, .normalizeDb = -3.0, .removeOffset = true});
    // choose left trimming off, so this level is kept only in the box.
    d->trimLevel()->setValue(-40.0);  // kept while its box is off
    const QVariantList chosen = fieldsOf(*d);
    d->exportButton()->click();  // the file dialog is cancelled
    QVERIFY(!d->isVisible());
    QCOMPARE(asked, QList{ExportFormat::Flac});

    // Reopening returns the same ExportDialog, so the choices live in the window the main window
    // keeps.
    QCOMPARE(openDialog(), d);
    QCOMPARE(fieldsOf(*d), chosen);
    choose(*d, {.format = ExportFormat::Ogg, .rate = 44100, .trimDb = -20.0});
    // Rejecting after switching to Ogg brings back the fields as they were at the last Export;
    // settings() then leaves trimming out although its box still holds -40.
    d->reject();
    QCOMPARE(openDialog(), d);
    QCOMPARE(fieldsOf(*d), chosen);
    QCOMPARE(d->settings(), (ExportSettings{.format = ExportFormat::Flac,
                                            .rate = 48000,
                                            .normalizeDb = -3.0,
                                            .removeOffset = true}));
    QCOMPARE(files(), QStringList());
  }

  void anExportFromTheWindowDecodes_data() {
    QTest::addColumn<ExportSettings>("settings");
    QTest::newRow("16-bit as rendered") << ExportSettings{};
    QTest::newRow("24-bit at 48000, trimmed")
        << ExportSettings{.format = ExportFormat::Wav24, .rate = 48000, .trimDb = -30.0};
    QTest::newRow("float at 44100, normalised")
        << ExportSettings{.format = ExportFormat::Float, .rate = 44100, .normalizeDb = -1.0};
    QTest::newRow("FLAC trimmed and normalised")
        << ExportSettings{.format = ExportFormat::Flac, .trimDb = -60.0, .normalizeDb = -6.0};
    QTest::newRow("WAV 16-bit trimmed, DC offset removed")
        << ExportSettings{.trimDb = -60.0, .removeOffset = true};
    QTest::newRow("Ogg Vorbis at 48000")
        << ExportSettings{.format = ExportFormat::Ogg, .rate = 48000};
  }
  void anExportFromTheWindowDecodes() {
    QFETCH(ExportSettings, settings);
    generate();
    const std::vector<std::uint8_t> rendered = image();
    const ImageSamples samples(rendered);
    // With trimming, kept is the length of the range that remains after trimming at that level;
    // otherwise it is the whole image.
    const std::size_t kept =
        settings.trimDb ? keptRange(samples, *settings.trimDb).size() : samples.size();
    // Trim rows rely on the fading tail; without it kept would equal the full size and trimming
    // would go unchecked.
    if (settings.trimDb) QVERIFY2(kept < samples.size(), "the sound has silence to trim");
    // Frames scale the kept samples by the rate ratio and round up; for example, 1001 samples at
    // an image rate of 32000 exported at 48000 give ceil(1501.5) = 1502 frames.
    const auto frames = static_cast<sf_count_t>(
        std::ceil(static_cast<double>(kept) * settings.rate / samples.rate()));
    // The answer carries the format's suffix, as a file dialog would return it.
    answer = path(QStringLiteral("sound.") + text(formatSuffix(settings.format)));

    ExportDialog* d = openDialog();
    choose(*d, settings);
    QCOMPARE(d->settings(), settings);
    d->exportButton()->click();
    QCOMPARE(w->errors, QStringList());
    QCOMPARE(asked, QList{settings.format});

    const Decoded decoded = decode(answer);
    QVERIFY(decoded.opened);
    QCOMPARE(decoded.info.samplerate, settings.rate);
    QCOMPARE(decoded.info.channels, 1);
    QCOMPARE(decoded.info.format, sndfileFormat(settings.format));
    QCOMPARE(decoded.info.frames, frames);
    // Ogg streams carry a random serial number.
    if (settings.format != ExportFormat::Ogg)
      QCOMPARE(test::readFile(answer), exportImage(rendered, settings));
    // The export leaves the image as rendered and writes exactly one file, and both the status
    // line and the debug log name its path.
    QCOMPARE(image(), rendered);
    QCOMPARE(files(), QStringList{QFileInfo(answer).fileName()});
    QCOMPARE(form().statusText(), QStringLiteral("Exported: ") + answer);
    QVERIFY(w->debug->logText().contains(QStringLiteral("exported: ") + answer + u' '));
  }

  // Before any sound, and after a Generate that failed without one, Export
  // says what Save WAV says, and opens nothing.
  void withoutASoundExportSaysWhatSaveWavSays_data() {
    QTest::addColumn<bool>("failedGenerate");
    QTest::newRow("never generated") << false;
    QTest::newRow("generate failed") << true;
  }
  void withoutASoundExportSaysWhatSaveWavSays() {
    QFETCH(bool, failedGenerate);
    if (failedGenerate) {
      // The start filter scaled by the loop envelope fall overflows.
      form().state().working.fVal0 = 1e300;
      form().state().working.fVal4 = 1e10;
      form().runHandler([this] { form().generateClicked(form().generateButton); });
      QCOMPARE(w->errors.size(), 1);
      w->errors.clear();
    }
    QCOMPARE(form().images().RenderByteCount(), 0);
    // The empty file-dialog answer does not matter, since Save WAV fails before any dialog opens;
    // its message becomes the text that Export must repeat.
    form().saveWavDialog = [] { return QString(); };
    form().saveWavButton->click();
    QCOMPARE(w->errors.size(), 1);
    const QString saveWavMessage = w->errors.takeFirst();
    QVERIFY(saveWavMessage.startsWith(QStringLiteral("There is no sound to save")));

    // The menu item reports the same message and creates no Export window; calling exportTo
    // directly reports it once more, giving two copies and no file.
    triggerExport();
    QCOMPARE(w->errors, QStringList{saveWavMessage});
    QVERIFY(form().exportDialog() == nullptr);
    answer = path(QStringLiteral("sound.wav"));
    form().runHandler([this] { form().exportTo(kFirstExportChoices, answer); });
    QCOMPARE(w->errors, (QStringList{saveWavMessage, saveWavMessage}));
    QCOMPARE(files(), QStringList());
  }

  // A failed export says why, in the error box, the status line and the
  // log, and leaves no file and the old one as it was.
  void aFailedExportLeavesNothingAndSaysWhy() {
    generate();
    const std::vector<std::uint8_t> bytes = image();
    const ImageSamples samples(bytes);
    std::int32_t peak = 0;
    // Finds the largest absolute sample of the rendered image.
    for (std::size_t i = 0; i < samples.size(); ++i) peak = std::max(peak, std::abs(samples[i]));
    QVERIFY2(peak < kFullScale, "the sound must stay below full scale");
    const QByteArray oldContent = "the previous sound";
    test::writeFile(path(QStringLiteral("old.wav")), oldContent);
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("folder")));
    const QStringList before = files();
    // Three failures: a path in a folder that does not exist, a path that is a folder, and a trim
    // at the highest level aimed at the existing old.wav; each must leave the listing and
    // old.wav's bytes as they were.
    const struct {
      const char* what;
      QString path;
      ExportSettings settings;
    } cases[] = {
        {"into a missing folder", path(QStringLiteral("missing/sound.wav")), {}},
        {"onto a folder", path(QStringLiteral("folder")), {}},
        {"all of it below the trim level, over an old file",
         path(QStringLiteral("old.wav")),
         {.trimDb = kTrimLevels.highest}},
    };
    for (const auto& c : cases) {
      w->errors.clear();
      answer = c.path;
      ExportDialog* d = openDialog();
      choose(*d, c.settings);
      d->exportButton()->click();
      // Each failure gives exactly one error beginning with "Could not export <path>:", the status
      // line "Not exported: <path>", and a matching line in the debug log.
      QCOMPARE(w->errors.size(), 1);
      QVERIFY2(w->errors[0].startsWith(QStringLiteral("Could not export ") + c.path + u':'),
               c.what);
      QCOMPARE(form().statusText(), QStringLiteral("Not exported: ") + c.path);
      QVERIFY2(w->debug->logText().contains(QStringLiteral("not exported: ") + c.path + u':'),
               c.what);
      QCOMPARE(files(), before);
      QCOMPARE(test::readFile(path(QStringLiteral("old.wav"))),
               test::bytesOf(test::bytesIn(oldContent)));
    }
  }

  // Run as an ordinary user (root may write anywhere): a folder that takes
  // no new file, and a read-only old file in it, stay as they were.
  void anExportThatMayNotBeWrittenLeavesEverythingAsItWas() {
    generate();
    const QString locked = path(QStringLiteral("locked"));
    const QString fresh = locked + QStringLiteral("/new.wav");
    const QString old = locked + QStringLiteral("/old.wav");
    const QByteArray oldContent = "the previous sound";
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("locked")));
    test::writeFile(old, oldContent);
    // The directory, the locked folder and old.wav are handed to an ordinary user; old.wav becomes
    // read-only and the folder read-and-traverse only, so the child can reach old.wav but can
    // neither write it nor create new.wav.
    for (const QString& p : {dir->path(), locked, old})
      QVERIFY2(test::giveToOrdinaryUser(QFile::encodeName(p).toStdString()), qPrintable(p));
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto traversable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(old, readOnly));
    QVERIFY(QFile::setPermissions(locked, readOnly | traversable));

    // The child runs both exports as the ordinary user; errors for one path are joined with '|'
    // and the paths with a newline, so the parent gets back exactly two lines.
    const test::ChildOutcome outcome = test::inChild({.asOrdinaryUser = true}, [&] {
      QStringList report;
      for (const QString& p : {fresh, old}) {
        w->errors.clear();
        form().runHandler([&] { form().exportTo(kFirstExportChoices, p); });
        report << w->errors.join(u'|');
      }
      return report.join(u'\n').toStdString();
    });
    // Owner write permission comes back before any skip or check can leave the test, because
    // deleting old.wav while cleaning up needs write permission on its folder.
    QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // A child run that was skipped skips the test, with the reason the child gave.
    if (outcome.skipped) QSKIP(qPrintable(QString::fromStdString(*outcome.skipped)));
    QCOMPARE(outcome.signal, 0);
    const QStringList errors = QString::fromStdString(outcome.result).split(u'\n');
    QCOMPARE(errors.size(), 2);
    QCOMPARE(errors[0], QStringLiteral("Could not export %1: File access denied.").arg(fresh));
    QCOMPARE(errors[1], QStringLiteral("Could not export %1: File access denied.").arg(old));
    // Hidden files are listed too, so any leftover file from a failed write would show.
    QCOMPARE(QDir(locked).entryList(QDir::Files | QDir::Hidden), QStringList{"old.wav"});
    QCOMPARE(test::readFile(old), test::bytesOf(test::bytesIn(oldContent)));
  }
};

}  // namespace vortsg

QTEST_MAIN(vortsg::ExportWindowTest)
#include "export_window_test.moc"
