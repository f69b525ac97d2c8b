// The debug window: its toggle, the dumps, and the log's text kept exactly
// as "read all, append, write all" would leave it, at the cost of the
// appended text only.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QWindow>
#include <QtTest>

#include "debug/log_text.h"
#include "patch/record_dump.h"
#include "widgets/radio_group.h"
#include "window_fixture.h"

namespace vortsg {

// Each test gets a fresh Windows from init and drops it in cleanup, so the debug window's log, its
// capacity and the main window's toggle state never carry over from one test to the next.
class DebugWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Windows> w;
  TForm1& form() { return *w->form; }
  TForm2& debug() { return *w->debug; }

  // The memo as a log written at once: the canonical form of a text.
  static QStringList paragraphsOf(const QString& log) {
    // Appending the whole log in one call to a standalone TForm2 gives the reference blocks, so
    // blocks left by many appends and user edits can be compared with those of a single append of
    // the same text.
    TForm2 fresh;
    fresh.AppendDebugText(log);
    return paragraphsIn(fresh);
  }
  // Reads the document block by block, which shows how line breaks became paragraphs, something
  // logText alone hides; for example "a\r\n" gives the blocks "a" and "".
  static QStringList paragraphsIn(const TForm2& window) {
    QStringList paragraphs;
    for (QTextBlock b = window.logEdit->document()->begin(); b.isValid(); b = b.next())
      paragraphs << b.text();
    return paragraphs;
  }

 private slots:
  void init() { w = std::make_unique<Windows>(); }
  void cleanup() { w.reset(); }

  void windowIsCreatedHidden() {
    QCOMPARE(debug().windowTitle(), QStringLiteral("Debug Window"));
    QCOMPARE(debug().size(), QSize(233, 377));
    // Equal minimum and maximum sizes make the window fixed-size at 233 by 377.
    QCOMPARE(debug().minimumSize(), debug().maximumSize());
    QCOMPARE(debug().pos(), QPoint(554, 84));
    QVERIFY(!debug().isVisible());
    QCOMPARE(debug().logEdit->objectName(), QStringLiteral("Memo1"));
    QCOMPARE(debug().logEdit->geometry(), QRect(0, 0, 233, 377));
    QVERIFY(!debug().logEdit->isReadOnly());
    QCOMPARE(debug().logEdit->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(debug().logEdit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(debug().logEdit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Capacity is counted in the same units as logLength: in the capacity test, a 16-character log
    // plus 4 characters fills a capacity of 20 exactly.
    QCOMPARE(debug().capacity(), 16 * 1024 * 1024);
  }

  // Text appended while hidden is gone after showing, and text appended while shown is gone after
  // hiding, so both directions of the toggle empty the log; DebugShown follows as 1 and 0.
  void eachToggleEmptiesTheLog() {
    debug().AppendDebugText(QStringLiteral("while hidden\r\n"));
    QTest::mouseClick(form().debugButton, Qt::LeftButton);
    QVERIFY(debug().isVisible());
    QCOMPARE(form().debugButton->text(), QStringLiteral("Hide Debug"));
    QCOMPARE(form().DebugShown(), 1);
    QCOMPARE(debug().logText(), QString());

    debug().AppendDebugText(QStringLiteral("while shown\r\n"));
    QTest::mouseClick(form().debugButton, Qt::LeftButton);
    QVERIFY(!debug().isVisible());
    QCOMPARE(form().debugButton->text(), QStringLiteral("Show Debug"));
    QCOMPARE(form().DebugShown(), 0);
    QCOMPARE(debug().logText(), QString());
  }

  // Closing it with its title bar's button is hiding it with debugButton: the
  // button, the View item and the log follow, and the next F12 shows it.
  void closingTheWindowHidesItAsTheButtonDoes() {
    // The main window is shown so that it can later be activated and take the F12 key.
    form().show();
    QAction* item = form().findChild<QAction*>(QStringLiteral("viewDebug"));
    QTest::mouseClick(form().debugButton, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(&debug()));
    debug().AppendDebugText(QStringLiteral("entry\r\n"));
    // Closing through the native window handle takes the title-bar path rather than debugButton's
    // click.
    debug().windowHandle()->close();
    QVERIFY(!debug().isVisible());
    QCOMPARE(form().DebugShown(), 0);
    QCOMPARE(form().debugButton->text(), QStringLiteral("Show Debug"));
    QVERIFY(!item->isChecked());
    QCOMPARE(debug().logText(), QString());

    form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    // F12 shows the window again only because the close left the toggle state at hidden.
    QTest::keyClick(&form(), Qt::Key_F12);
    QVERIFY(debug().isVisible());
    QCOMPARE(form().DebugShown(), 1);
    QCOMPARE(form().debugButton->text(), QStringLiteral("Hide Debug"));
    QVERIFY(item->isChecked());
    // Closed while hidden (as when the program quits), it stays hidden.
    form().debugButton->click();
    // close() on a window that is already hidden must succeed and leave the state at 0, not flip
    // it to shown.
    QVERIFY(debug().close());
    QVERIFY(!debug().isVisible());
    QCOMPARE(form().DebugShown(), 0);
    QCOMPARE(form().debugButton->text(), QStringLiteral("Show Debug"));
  }

  // A fresh window's working record is all zero, so every field dumps as 0; fields come in a fixed
  // order, tab-indented, CR LF ended, with a blank line closing each group.
  void dumpsAppendTheRecords() {
    form().DumpVORTStruct();
    QCOMPARE(debug().logText(),
             QStringLiteral("Dumping VORT struct:\r\n\tfVal0: 0\r\n\tfVal1: 0\r\n\tfVal2: 0\r\n"
                            "\tfVal3: 0\r\n\tfVal4: 0\r\n\r\n\tcVal0: 0\r\n\tcVal1: 0\r\n\r\n"
                            "\tfVal5: 0\r\n\tfVal6: 0\r\n\r\n\tcVal2: 0\r\n\r\n"));
    // After these settings the log must hold "fVal6: 0.33" for the slider value 330.
    form().echoFeedbackSlider->setValue(330);
    form().modeGroup->setItemIndex(1);
    form().melkoStrangeByteEdit->setText(QStringLiteral("9"));
    form().DumpMELKOStruct();
    form().DumpVORTStruct();
    const QString log = debug().logText();
    // The MELKO dump follows the earlier VORT dump's closing blank line, and the window's last
    // VORT dump must equal the free DumpVORTStruct of the same working record, character for
    // character.
    QVERIFY(log.contains(QStringLiteral("\r\n\r\nDumping MELKO struct:\r\n\tfVal0: 0\r\n")));
    QVERIFY(log.endsWith(QStringLiteral("\tcVal3: 0\r\n") +
                         QString::fromStdString(DumpVORTStruct(form().state().working))));
    QVERIFY(log.contains(QStringLiteral("\tfVal6: 0.33\r\n")));
  }

  void memoTextMapping_data() {
    QTest::addColumn<QString>("log");
    QTest::addColumn<QStringList>("paragraphs");
    // CR LF splits paragraphs; a lone LF stays inside a paragraph as U+2028 and a lone CR as
    // U+240D; in "CR CR LF" the first CR is lone and the following CR LF is the break, giving two
    // paragraphs.
    QTest::newRow("empty") << "" << QStringList{""};
    QTest::newRow("line") << "a\r\n" << QStringList{"a", ""};
    QTest::newRow("blank lines") << "a\r\n\r\nb" << QStringList{"a", "", "b"};
    QTest::newRow("lone LF") << "a\nb" << QStringList{QStringLiteral("a\u2028b")};
    QTest::newRow("lone CR") << "a\rb" << QStringList{QStringLiteral("a\u240Db")};
    QTest::newRow("LF CR") << "\n\r" << QStringList{QStringLiteral("\u2028\u240D")};
    QTest::newRow("CR CR LF") << "\r\r\n" << QStringList{QStringLiteral("\u240D"), ""};
    QTest::newRow("tab") << "\tfVal0: 0" << QStringList{"\tfVal0: 0"};
  }
  // Each row checks both directions: the blocks that were built, and logText and logLength giving
  // back exactly the appended text.
  void memoTextMapping() {
    QFETCH(QString, log);
    QFETCH(QStringList, paragraphs);
    debug().AppendDebugText(log);
    QCOMPARE(paragraphsIn(debug()), paragraphs);
    QCOMPARE(debug().logText(), log);
    QCOMPARE(debug().logLength(), log.size());
  }

  // The same pieces appended one by one, with the user typing in between,
  // leave the same text and the same paragraphs as a naive log that reads
  // its whole text, appends and writes the whole text back.
  void appendingKeepsTheTextOfReadAppendWrite() {
    // The third and fourth pieces split a CR LF across two appends, which must end up as one
    // break, as in the concatenated string; the empty piece and the lone CR and LF cover the other
    // edges.
    const struct {
      QString piece;
      bool thenUserTypes;
    } steps[] = {
        {QStringLiteral("Generating VORT sample.....\r\n"), true},
        {QString::fromStdString(DumpVORTStruct(TVORTStruct{})), true},
        {QStringLiteral("ends in CR\r"), false},
        {QStringLiteral("\nstarts with the LF of that CR\r\n"), true},
        {QString(), true},
        {QStringLiteral("lone\nline feed and lone\rreturn"), false},
        {QStringLiteral("\r"), false},
        {QStringLiteral("\r\n\r\n"), true},
    };
    QString naive;
    int notes = 0;
    for (const auto& step : steps) {
      debug().AppendDebugText(step.piece);
      naive = naive + step.piece;
      QCOMPARE(debug().logText(), naive);
      QCOMPARE(debug().logLength(), naive.size());
      QCOMPARE(paragraphsIn(debug()), paragraphsOf(naive));
      if (!step.thenUserTypes) continue;

      // The user types a note at the end, then a mark at the start.
      debug().logEdit->moveCursor(QTextCursor::End);
      QTest::keyClicks(debug().logEdit, QStringLiteral("note %1").arg(notes));
      QTest::keyClick(debug().logEdit, Qt::Key_Return);
      naive = naive + QStringLiteral("note %1\r\n").arg(notes++);
      debug().logEdit->moveCursor(QTextCursor::Start);
      // Typing at the start checks that later appends still land at the end of the text, not at
      // the cursor.
      QTest::keyClicks(debug().logEdit, QStringLiteral("> "));
      naive = QStringLiteral("> ") + naive;
      QCOMPARE(debug().logText(), naive);
      QCOMPARE(debug().logLength(), naive.size());
    }
  }

  void appendingIsNotUndoneByTheUser() {
    QTest::keyClicks(debug().logEdit, QStringLiteral("typed"));
    debug().AppendDebugText(QStringLiteral("\r\nlogged"));
    // With no undo step left after the append, undo can take back neither the logged text nor the
    // typing before it.
    QVERIFY(!debug().logEdit->document()->isUndoAvailable());
    debug().logEdit->undo();
    QCOMPARE(debug().logText(), QStringLiteral("typed\r\nlogged"));
  }

  void anAppendBeyondTheCapacityChangesNothing() {
    debug().setCapacity(20);
    debug().AppendDebugText(QStringLiteral("0123456789\r\n1234"));  // 16
    const QString before = debug().logText();
    try {
      // 16 characters plus the 5 of "\r\n345" make 21, over the capacity of 20, so it throws and
      // leaves the text and its paragraphs unchanged.
      debug().AppendDebugText(QStringLiteral("\r\n345"));
      QFAIL("no error");
    } catch (const ProgramError& e) {
      QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("Text exceeds memo capacity"));
    }
    QCOMPARE(debug().logText(), before);
    QCOMPARE(paragraphsIn(debug()), paragraphsOf(before));
    // "\r\n34" brings the log to exactly 20, which is allowed, and an empty append at full
    // capacity must not throw.
    debug().AppendDebugText(QStringLiteral("\r\n34"));
    QCOMPARE(debug().logLength(), 20);
    debug().AppendDebugText(QString());
  }

  void aFailedDumpShowsTheErrorAndKeepsTheLog() {
    debug().setCapacity(100);
    debug().AppendDebugText(QStringLiteral("kept\r\n"));
    // The VORT dump is far longer than 100 characters, so it throws; runHandler reports it with a
    // trailing period, and the log keeps only "kept\r\n", with no part of the dump appended.
    form().runHandler([this] { form().DumpVORTStruct(); });
    QCOMPARE(w->errors, QStringList{"Text exceeds memo capacity."});
    QCOMPARE(debug().logText(), QStringLiteral("kept\r\n"));
  }
};

}  // namespace vortsg

QTEST_MAIN(vortsg::DebugWindowTest)
#include "debug_window_test.moc"
