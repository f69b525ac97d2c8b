// What a person notices using the window: where Tab goes, whether every
// number can be read, which separator it takes, what the file dialogs
// leave behind and what the window says after a failure.
#include <QApplication>
#include <QDirIterator>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <clocale>
#include <limits>

#include "audio/player.h"
#include "debug/debug_window.h"
#include "dialogs/file_dialogs.h"
#include "main_window/note_cells.h"
#include "support/qt_adapters.h"
#include "widgets/fitted_text.h"
#include "widgets/radio_group.h"
#include "window_fixture.h"

namespace vortsg {
namespace {

// The program's settings folder for this run; set before the application
// starts (see main).
QTemporaryDir* configHome = nullptr;

QStringList filesUnder(const QString& folder) {
  QStringList files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) files << it.next();
  return files;
}

// A locale whose decimal separator is a comma, for this process's numbers.
class CommaLocale {
 public:
  CommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
      if (std::setlocale(LC_NUMERIC, name) != nullptr) return;
  }
  ~CommaLocale() { std::setlocale(LC_NUMERIC, previous_.c_str()); }
  bool available() const { return std::string(std::localeconv()->decimal_point) == ","; }

 private:
  std::string previous_ = std::setlocale(LC_NUMERIC, nullptr);
};

constexpr const char* kValueLabels[] = {"Label2", "Label3", "Label4",  "Label5", "Label6",
                                        "Label7", "Label8", "Label31", "Label32"};

}  // namespace

class ReadableWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Windows> w;
  QTemporaryDir dir;
  TForm1& form() { return *w->form; }
  QTableWidget& grid() { return *form().noteGrid; }

  void load(const QString& name) {
    form().openDialog = [this, name] { return dir.filePath(name); };
    form().runHandler([this] { form().loadClicked(form().loadButton); });
  }

  // Loads the values that give the longest texts the window can show: the
  // smallest negative double in every float field, a hold and release that
  // only the hexadecimal labels' four digits show, and the pitches with the
  // most characters.
  void showLongestValues() {
    const double tiny = -std::numeric_limits<double>::denorm_min();
    TMELKOStruct m{};
    m.fVal0 = m.fVal1 = m.fVal2 = m.fVal3 = -1.2345678e-5F;
    m.fVal4 = m.fVal5 = m.fVal6 = -1.2345678e-5F;
    m.noteHold = m.noteRelease = 0xFFFF;
    test::writeRecordFile(dir.filePath(QStringLiteral("long.mlk")), m);
    load(QStringLiteral("long.mlk"));
    load(QStringLiteral("long.mlk"));  // the sliders now stand at their ends already
    TVORTStruct v{};
    v.fVal0 = v.fVal1 = v.fVal2 = v.fVal3 = tiny;
    v.fVal4 = v.fVal5 = v.fVal6 = tiny;
    const std::int16_t pitches[] = {-32768, 32767, -10000, 20000, -5, 3, 1896, 0};
    for (int i = 0; i < 16; ++i) v.notes[i] = pitches[i % 8];
    test::writeRecordFile(dir.filePath(QStringLiteral("long.vrt")), v);
  }

 private slots:
  void init() { w = std::make_unique<Windows>(); }
  void cleanup() { w.reset(); }

  void tabLeavesTheNoteGridBothWays() {
    form().show();
    form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    grid().setFocus();
    grid().setCurrentCell(3, 0);
    QTest::keyClick(&grid(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form().debugButton);
    grid().setFocus();
    QTest::keyClick(&grid(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), form().stopButton);
    // Tab moved no cell; the arrows still do.
    QCOMPARE(grid().currentRow(), 3);
    QCOMPARE(grid().currentColumn(), 0);
    grid().setFocus();
    QTest::keyClick(&grid(), Qt::Key_Right);
    QTest::keyClick(&grid(), Qt::Key_Down);
    QCOMPARE(grid().currentRow(), 4);
    QCOMPARE(grid().currentColumn(), 1);
  }

  void keysTypingNoPrintableCharacterRefreshTheGrid_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int{Qt::Key_Return};
    QTest::newRow("Escape") << int{Qt::Key_Escape};
    QTest::newRow("Backspace") << int{Qt::Key_Backspace};
  }
  void keysTypingNoPrintableCharacterRefreshTheGrid() {
    QFETCH(int, key);
    form().state().working.notes[2] = -32768;
    grid().setCurrentCell(2, 1);
    QTest::keyClick(&grid(), static_cast<Qt::Key>(key));
    QVERIFY(grid().item(2, 1) != nullptr);
    QCOMPARE(grid().item(2, 1)->text(), QStringLiteral("-32768"));
    QCOMPARE(form().state().working.notes[2], -32768);  // only "+" and "-" change it
  }

  // Every value label and every grid cell shows its whole text, inside its
  // own rectangle, clear of every other control, with the longest texts.
  void longestValuesAreWholeAndClearOfOtherControls_data() {
    QTest::addColumn<QString>("patch");
    QTest::newRow("MELKO, -1.2345678E-5") << "long.mlk";
    QTest::newRow("VORT, smallest doubles and longest pitches") << "long.vrt";
  }
  void longestValuesAreWholeAndClearOfOtherControls() {
    QFETCH(QString, patch);
    showLongestValues();
    load(patch);
    QCOMPARE(w->errors, QStringList());
    form().modeGroup->setItemIndex(static_cast<int>(PatchKind::Melko));
    form().show();
    const QImage shot = form().grab().toImage();
    QVERIFY(!shot.isNull());
    if (qEnvironmentVariableIsSet("VORTSG_SHOT_DIR"))
      shot.save(qEnvironmentVariable("VORTSG_SHOT_DIR") + u'/' + patch + QStringLiteral(".png"));

    for (const char* name : kValueLabels) {
      const auto* label = form().findChild<QLabel*>(QString::fromLatin1(name));
      QVERIFY(label != nullptr);
      const QString where = QString::fromLatin1(name) + u' ' + label->text();
      QVERIFY2(textWidth(label->font(), label->text()) <= label->width(), qPrintable(where));
      QVERIFY2(label->parentWidget()->rect().contains(label->geometry()), qPrintable(where));
      for (const QObject* child : label->parentWidget()->children()) {
        const auto* other = qobject_cast<const QWidget*>(child);
        if (other == nullptr || other == label || other->isWindow() || !other->isVisible())
          continue;
        QVERIFY2(!other->geometry().intersects(label->geometry()),
                 qPrintable(where + u'/' + other->objectName()));
      }
    }
    QVERIFY(dynamic_cast<NoteCells*>(grid().itemDelegate()) != nullptr);
    for (int row = 0; row < 16; ++row) {
      for (int column = 0; column < 2; ++column) {
        const QString text = grid().item(row, column)->text();
        const QRect area = cellTextRect(grid().visualItemRect(grid().item(row, column)));
        QVERIFY2(grid().viewport()->rect().contains(area), qPrintable(text));
        QVERIFY2(textWidth(fittedFont(grid().font(), text, area.width()), text) <= area.width(),
                 qPrintable(text));
      }
    }
  }

  void theLongestPitchesReadAsThemselves() {
    showLongestValues();
    load(QStringLiteral("long.vrt"));
    QCOMPARE(grid().item(0, 1)->text(), QStringLiteral("-32768"));
    QCOMPARE(grid().item(3, 1)->text(), QStringLiteral("20000"));
    QCOMPARE(grid().item(0, 0)->text(), QStringLiteral("..."));
    QCOMPARE(form().startFilterFreqLabel->text(), QStringLiteral("-4.9406565E-324"));
    QCOMPARE(form().loopEnvelopeFallLabel->text(), QStringLiteral("-4.9407E-324"));
  }

  void numbersTakeTheLocalesSeparator() {
    CommaLocale comma;
    if (!comma.available())
      QSKIP("no locale with a decimal comma is installed (scripts/setup.sh makes de_DE.UTF-8)");
    form().startFilterFreqSlider->setValue(50);
    form().startFilterFreqFineSlider->setValue(1);
    QCOMPARE(form().startFilterFreqLabel->text(), QStringLiteral("0,50001"));
    form().loopEnvelopeFallSlider->setValue(1);
    QCOMPARE(form().loopEnvelopeFallLabel->text(), QStringLiteral("0,001"));
    std::int64_t clock = 0;
    form().tickCount = [&clock] { return clock += 15; };
    form().player()->warn = [](const QString&) {};
    form().runHandler([this] { form().generateClicked(form().generateButton); });
    QCOMPARE(w->errors, QStringList());
    QCOMPARE(form().statusText(), QStringLiteral("Generated in: 0,015s"));
    QVERIFY(w->debug->logText().contains(QStringLiteral("\tfVal0: 0,50001\r\n")));
    QVERIFY(w->debug->logText().contains(QStringLiteral("\tfVal4: 0,001\r\n")));
  }

  void nameFiltersShowEachPatternOnce_data() {
    QTest::addColumn<QString>("pipeFilter");
    QTest::addColumn<QString>("qtFilters");
    QTest::newRow("open") << "VORT Sound Generator files(*.vrt)|*.vrt|MELKO Sound Generator "
                             "files(*.mlk)|*.mlk"
                          << "VORT Sound Generator files(*.vrt);;MELKO Sound Generator "
                             "files(*.mlk)";
    QTest::newRow("without the pattern") << "Sounds|*.wav"
                                         << "Sounds (*.wav)";
    QTest::newRow("another pattern") << "Sounds(*.wav)|*.raw"
                                     << "Sounds(*.wav) (*.raw)";
  }
  void nameFiltersShowEachPatternOnce() {
    QFETCH(QString, pipeFilter);
    QFETCH(QString, qtFilters);
    QCOMPARE(qtNameFilters(pipeFilter), qtFilters);
  }

  // The dialogs write nothing under the user's configuration folder, also
  // after a file was chosen in them.
  // Qt's dialog writes its last folder, history and view when it is destroyed;
  // it is driven here without its modal loop, which cannot be left reliably
  // from a test.
  void fileDialogsKeepNothing_data() {
    QTest::addColumn<FileDialogPurpose>("purpose");
    QTest::newRow("open") << FileDialogPurpose::Open;
    QTest::newRow("save") << FileDialogPurpose::Save;
  }
  void fileDialogsKeepNothing() {
    QFETCH(FileDialogPurpose, purpose);
    const QString chosen = dir.filePath(QStringLiteral("x.vrt"));
    QVERIFY(QFile(chosen).open(QIODevice::WriteOnly));
    // The sound library may keep its client cookie there; the dialogs add nothing.
    const QStringList before = filesUnder(configHome->path());
    {
      const auto dialog =
          makeFileDialog(&form(), QStringLiteral("VORT/MELKO Sound Generator files(*.vrt)|*.vrt"),
                         QStringLiteral("vrt"), purpose);
      QCOMPARE(dialog->nameFilters(), QStringList{"VORT/MELKO Sound Generator files(*.vrt)"});
      QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
      dialog->open();
      dialog->setDirectory(dir.path());
      dialog->selectFile(chosen);
      static_cast<QDialog*>(dialog.get())->accept();
      QCOMPARE(dialog->result(), int(QDialog::Accepted));
      QCOMPARE(dialog->selectedFiles(), QStringList{chosen});
      QCoreApplication::processEvents();
    }
    QCOMPARE(filesUnder(configHome->path()), before);
    QCOMPARE(filesUnder(configHome->path()).filter(QStringLiteral("QtProject")), QStringList());
  }

  void saveWavAfterAFailedGenerateSaysWhatHappened() {
    int dialogRuns = 0;
    form().saveWavDialog = [&dialogRuns] {
      ++dialogRuns;
      return QString();
    };
    w->debug->setCapacity(0);
    form().runHandler([this] { form().generateClicked(form().generateButton); });
    form().runHandler([this] { form().saveWavClicked(form().saveWavButton); });
    QCOMPARE(w->errors, (QStringList{"Text exceeds memo capacity.",
                                     "There is no sound to save: Generate failed (Text exceeds "
                                     "memo capacity)."}));
    QCOMPARE(dialogRuns, 0);
  }
};

}  // namespace vortsg

// The user's folders point into a fresh folder before Qt reads them.
int main(int argc, char** argv) {
  QTemporaryDir home;
  vortsg::configHome = &home;
  qputenv("HOME", home.path().toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
  QApplication app(argc, argv);
  vortsg::ReadableWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "readable_window_test.moc"
