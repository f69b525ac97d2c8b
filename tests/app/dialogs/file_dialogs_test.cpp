// The file dialogs start where the user was: each in the folder last used
// for its kind of file in this run, a save suggesting the patch's name with
// the dialog's extension. Nothing of it outlives the program.
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "support/files.h"
#include "widgets/radio_group.h"
#include "window_fixture.h"

namespace vortsg {

class FileDialogsTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  std::unique_ptr<Windows> w;
  TForm1& form() { return *w->form; }
  QString folder(const char* name) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QDir().mkpath(path);
    return QDir(path).canonicalPath();
  }

  // Where a dialog started: its folder and the file it had selected.
  struct Seen {
    QString folder;
    QString file;
  };
  // Runs `open`, which shows a file dialog; notes where the dialog started
  // and chooses `answer` (cancels when empty).
  Seen answerDialog(const std::function<void()>& open, const QString& answer) {
    Seen seen;
    QFileDialog* shown = nullptr;
    int waited = 0;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      if (dialog != shown) {
        shown = dialog;
        seen.folder = dialog->directory().canonicalPath();
        const QStringList selected = dialog->selectedFiles();
        // A save dialog with no name typed selects its folder.
        if (!selected.isEmpty() &&
            QFileInfo(selected.first()).absolutePath() == dialog->directory().absolutePath())
          seen.file = QFileInfo(selected.first()).fileName();
      }
      if (answer.isEmpty()) {
        poll.stop();
        dialog->reject();
        return;
      }
      // The dialog reads its folder in the background: an existing file is
      // selected once it has been read, and the first selection may come
      // back meanwhile. Choose again until the answer holds.
      const QStringList selected = dialog->selectedFiles();
      if (selected == QStringList{answer}) {
        poll.stop();
        // Past the dialog's own check, which looks the file up in the background.
        dialog->QDialog::accept();
        return;
      }
      // An empty selection may still be on its way; after a while, choose again.
      if (selected.isEmpty() && ++waited % 20 != 1) return;
      for (const QString& filter : dialog->nameFilters())
        if (filter.contains(QStringLiteral("*.") + QFileInfo(answer).suffix()))
          dialog->selectNameFilter(filter);
      // Typed, as a person would: selectFile keeps a name the user is typing.
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      QVERIFY(name);
      dialog->setDirectory(QFileInfo(answer).absolutePath());
      name->setText(QFileInfo(answer).fileName());
    });
    poll.start(10);
    open();
    return seen;
  }
  void load(const QString& answer) {
    answerDialog([this] { form().loadButton->click(); }, answer);
  }

 private slots:
  void init() { w = std::make_unique<Windows>(); }
  void cleanup() { w.reset(); }

  void savesSuggestThePatchsNameInTheFolderLastUsed() {
    const QString patches = folder("patches");
    const QString saved = folder("saved");
    const QString sounds = folder("sounds");
    const QString laser = patches + QStringLiteral("/laser.vrt");
    test::writeFile(laser.toStdString(), test::readFile(VORTSG_SOURCE_EXAMPLES "/laser.vrt"));

    // Before any patch there is no name to suggest.
    const Seen first = answerDialog([this] { form().saveButton->click(); }, {});
    QCOMPARE(first.file, QString());

    load(laser);
    QCOMPARE(w->errors, QStringList());
    QCOMPARE(form().patchName(), QStringLiteral("laser"));
    Seen save = answerDialog([this] { form().saveButton->click(); }, saved + "/mine.vrt");
    QCOMPARE(save.folder, patches);
    QCOMPARE(save.file, QStringLiteral("laser.vrt"));
    QVERIFY(QFile::exists(saved + "/mine.vrt"));
    // The saved name is the patch's name now; Load and Save share the folder.
    save = answerDialog([this] { form().saveButton->click(); }, {});
    QCOMPARE(save.folder, saved);
    QCOMPARE(save.file, QStringLiteral("mine.vrt"));
    QCOMPARE(answerDialog([this] { form().loadButton->click(); }, {}).folder, saved);

    // Sounds start in the patches' folder until one is saved elsewhere.
    form().generateButton->click();
    Seen wav = answerDialog([this] { form().saveWavButton->click(); }, sounds + "/shot.wav");
    QCOMPARE(wav.folder, saved);
    QCOMPARE(wav.file, QStringLiteral("mine.wav"));
    QCOMPARE(w->errors, QStringList());
    QVERIFY(QFile::exists(sounds + "/shot.wav"));
    wav = answerDialog([this] { form().saveWavButton->click(); }, {});
    QCOMPARE(wav.folder, sounds);
    QCOMPARE(wav.file, QStringLiteral("mine.wav"));
    const Seen flac = answerDialog([this] { form().ExportPathDialog(ExportFormat::Flac); }, {});
    QCOMPARE(flac.folder, sounds);
    QCOMPARE(flac.file, QStringLiteral("mine.flac"));
    // Saving a sound leaves the patches' folder as it was.
    QCOMPARE(answerDialog([this] { form().saveButton->click(); }, {}).folder, saved);
    QCOMPARE(w->errors, QStringList());
  }

  // In MELKO mode the patch is a .mlk one; an opened file names the patch
  // too; a cancelled dialog changes no name, and a failed load names nothing.
  void melkoModeCancelAndFailure() {
    form().openPatch(QStringLiteral(VORTSG_SOURCE_EXAMPLES "/coin.mlk"));
    QCOMPARE(form().state().CurrentMode, PatchKind::Melko);
    answerDialog([this] { form().loadButton->click(); }, {});
    QCOMPARE(answerDialog([this] { form().saveButton->click(); }, {}).file,
             QStringLiteral("coin.mlk"));
    form().modeGroup->button(static_cast<int>(PatchKind::Vort))->click();
    QCOMPARE(answerDialog([this] { form().saveButton->click(); }, {}).file,
             QStringLiteral("coin.vrt"));

    const QString broken = folder("broken") + QStringLiteral("/broken.vrt");
    test::writeFile(broken.toStdString(), test::Bytes{1, 2, 3});
    load(broken);
    QCOMPARE(w->errors.size(), 1);
    QCOMPARE(form().patchName(), QStringLiteral("coin"));
  }
};

}  // namespace vortsg

QTEST_MAIN(vortsg::FileDialogsTest)
#include "file_dialogs_test.moc"
