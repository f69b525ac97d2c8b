// Patch files nobody should have: random bytes of every interesting size and
// records with NaN, infinite and huge values. Each one, loaded, generated
// and saved, ends in a normal sound or in one of the program's messages, and
// afterwards the window still works and shows what its records hold.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <cstddef>
#include <cstring>
#include <limits>
#include <random>

#include "sound/image_store.h"
#include "support/qt_adapters.h"
#include "support/record_builders.h"
#include "widgets/radio_group.h"
#include "window_fixture.h"

namespace vortsg {

// Each test builds a fresh window and rewrites the hostile files, but the temporary folder lives
// as long as the test object, so files from an earlier run under the same names are overwritten
// rather than removed.
class HostilePatchesTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  std::unique_ptr<Windows> w;
  TForm1& form() { return *w->form; }
  // Reads through the window built in init, so it is valid only between init and cleanup.
  ProgramState& state() { return w->form->state(); }

  void writeFile(const QString& name, const QByteArray& bytes) {
    test::writeFile(dir.filePath(name), bytes);
  }
  template <typename Record>
  void writeRecord(const QString& name, const Record& r) {
    test::writeRecordFile(dir.filePath(name), r);
  }

  void writeHostileFiles() {
    // The fixed seed gives the same random bytes on every run, so a failing file such as
    // random-103-1 can be reproduced; each size gets three copies, and size 0 gives an empty file.
    std::mt19937 random(20261212);
    for (int size : {0, 1, 50, 102, 103, 104, 122, 123, 124, 500}) {
      for (int copy = 0; copy < 3; ++copy) {
        QByteArray bytes(size, '\0');
        for (auto& b : bytes) b = static_cast<char>(random());
        writeFile(QStringLiteral("random-%1-%2").arg(size).arg(copy), bytes);
      }
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Six hostile doubles; the index i also sets cVal0 to i * 51, so the six records use 0, 51,
    // 102, 153, 204 and 255.
    const double doubles[] = {nan, inf, -inf, std::numeric_limits<double>::max(), 4.9e-324, 1e300};
    for (int i = 0; i < 6; ++i) {
      TVORTStruct r{};
      r.fVal0 = 0.5;
      r.fVal1 = 0.1;
      r.fVal5 = 1.0;
      r.cVal0 = static_cast<std::uint8_t>(i * 51);
      r.cVal2 = 255;
      for (int s = 0; s < kSteps; ++s) {
        // Odd steps hold 32767 and even steps hold -32768, the two ends of int16.
        r.notes[s] = static_cast<std::int16_t>(s % 2 ? 32767 : -32768);
        r.stepA[s] = 255;
        r.stepP[s] = static_cast<std::uint8_t>(s % 3);
      }
      // Byte offsets of the seven double fields. The memcpy writes the hostile value over one
      // field at a time, so each of the 6 × 7 = 42 vort files has exactly one bad double among
      // ordinary values.
      const std::size_t floatOffsets[] = {
          offsetof(TVORTStruct, fVal0), offsetof(TVORTStruct, fVal1), offsetof(TVORTStruct, fVal2),
          offsetof(TVORTStruct, fVal3), offsetof(TVORTStruct, fVal4), offsetof(TVORTStruct, fVal5),
          offsetof(TVORTStruct, fVal6)};
      for (int f = 0; f < 7; ++f) {
        TVORTStruct hostile = r;
        std::memcpy(reinterpret_cast<char*>(&hostile) + floatOffsets[f], &doubles[i],
                    sizeof(double));
        writeRecord(QStringLiteral("vort-%1-%2.vrt").arg(i).arg(f), hostile);
      }
    }
    TVORTStruct longest{};
    // cVal1 is the loop count that the loop iterations edit shows; the second file, which differs
    // only in fVal4, must fill the render buffer exactly, as checked in the loop below.
    longest.cVal1 = 255;
    longest.fVal4 = 3.0;
    longest.fVal0 = 1.0;
    longest.fVal1 = 1.0;
    longest.fVal5 = 3.0;
    writeRecord(QStringLiteral("vort-255-loops-rising.vrt"), longest);
    longest.fVal4 = 1.0;
    writeRecord(QStringLiteral("vort-255-loops.vrt"), longest);
    TMELKOStruct melko{};
    melko.fVal5 = 1.0f;
    melko.noteHold = 40000;
    melko.noteRelease = 0;
    melko.strange2 = 255;
    melko.flanger = 0xFFFF;
    writeRecord(QStringLiteral("melko-divide.mlk"), melko);
    // The overflow file keeps every earlier melko setting except noteHold, which goes back to 0.
    melko.noteHold = 0;
    melko.fVal0 = std::numeric_limits<float>::max();
    melko.fVal4 = 3.0f;
    writeRecord(QStringLiteral("melko-overflow.mlk"), melko);
  }

  // What the window shows agrees with the program state.
  void checkConsistent() {
    // Loading must be back at zero after every handler, including one that stopped with a message.
    QCOMPARE(state().Loading, 0);
    QVERIFY(state().CurrentMode == PatchKind::Vort || state().CurrentMode == PatchKind::Melko);
    QCOMPARE(form().modeGroup->itemIndex(), static_cast<int>(state().CurrentMode));
    QCOMPARE(form().loopIterationsEdit->text(), QString::number(state().working.cVal1));
    QCOMPARE(form().strangeByteEdit->text(), QString::number(state().working.cVal2));
    for (int i = 0; i < kSteps; ++i) {
      // stepBoxes holds two boxes per step: the A box at index 2i and the P box at index 2i + 1.
      QCOMPARE(form().stepBoxes[2 * i]->isChecked(), state().working.stepA[i] != 0);
      QCOMPARE(form().stepBoxes[2 * i + 1]->isChecked(), state().working.stepP[i] != 0);
    }
  }

 private slots:
  void init() {
    w = std::make_unique<Windows>();
    writeHostileFiles();
  }
  void cleanup() { w.reset(); }

  void everyFileEndsInASoundOrAMessage() {
    const QSet<QString> programMessages = {
        QStringLiteral("Read beyond end of file."),
        QStringLiteral("Invalid floating point operation."),
        QStringLiteral("Floating point overflow."),
        QStringLiteral("Floating point division by zero."),
        QStringLiteral("There is no sound to save yet. Press Generate first."),
        QStringLiteral("There is no sound to save: Generate failed (Invalid floating point "
                       "operation)."),
        QStringLiteral("There is no sound to save: Generate failed (Floating point overflow)."),
        QStringLiteral("There is no sound to save: Generate failed (Floating point division by "
                       "zero)."),
    };
    const QString out = dir.filePath(QStringLiteral("out.wav"));
    int sounds = 0;
    // Names come sorted, so files are tried in a fixed order; out.wav is skipped because it is the
    // previous file's saved output.
    const QStringList names = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    for (const QString& name : names) {
      if (name == QStringLiteral("out.wav")) continue;
      w->errors.clear();
      // The dialog lambdas capture name and out by reference; that is sound because runHandler
      // calls them within the same iteration.
      form().openDialog = [&] { return dir.filePath(name); };
      form().saveWavDialog = [&] { return out; };
      // Removing the old output first makes the existence check below refer to this file's save,
      // not to an earlier one.
      QFile::remove(out);
      // A file counts as a sound when the render size changed, or when no message was raised at
      // all.
      const std::int32_t countBefore = form().images().RenderByteCount();
      form().runHandler([&] { form().loadClicked(form().loadButton); });
      form().runHandler([&] { form().generateClicked(form().generateButton); });
      form().runHandler([&] { form().saveWavClicked(form().saveWavButton); });
      for (const QString& error : w->errors)
        QVERIFY2(programMessages.contains(error), qPrintable(name + ": " + error));
      checkConsistent();
      // When a render exists, the saved file must be byte for byte the image, with its size equal
      // to RenderByteCount.
      if (form().images().RenderByteCount() != 0) {
        QVERIFY2(QFile::exists(out), qPrintable(name));
        const test::Bytes bytes = test::readFile(out);
        QCOMPARE(bytes.size(), std::size_t(form().images().RenderByteCount()));
        QCOMPARE(bytes, test::bytesOf(form().images().image()));
      }
      if (form().images().RenderByteCount() != countBefore || w->errors.isEmpty()) ++sounds;
      if (name == QStringLiteral("vort-255-loops.vrt"))
        QCOMPARE(form().images().RenderByteCount(), kRenderBufferBytes);
    }
    // The run must include at least one sound, so a window that only ever reports messages fails.
    QVERIFY(sounds > 0);
    qInfo("%lld files, %d rendered", static_cast<long long>(names.size()), sounds);

    // Still responsive: a plain patch loads and plays as ever.
    TVORTStruct plain{};
    // One note and ordinary values; after all the hostile files, this must render exactly one pass
    // with no message.
    plain.fVal0 = 0.5;
    plain.fVal5 = 1.0;
    plain.cVal0 = 1;
    plain.notes[0] = 799;
    writeRecord(QStringLiteral("plain.vrt"), plain);
    w->errors.clear();
    form().openDialog = [&] { return dir.filePath(QStringLiteral("plain.vrt")); };
    form().runHandler([&] { form().loadClicked(form().loadButton); });
    form().runHandler([&] { form().generateClicked(form().generateButton); });
    QVERIFY2(w->errors.isEmpty(), qPrintable(w->errors.join(u'|')));
    QCOMPARE(form().images().RenderByteCount(), test::kOnePassImageBytes);
    QCOMPARE(form().statusText().left(14), QStringLiteral("Generated in: "));
    checkConsistent();
  }
};

}  // namespace vortsg

QTEST_MAIN(vortsg::HostilePatchesTest)
#include "hostile_patches_test.moc"
