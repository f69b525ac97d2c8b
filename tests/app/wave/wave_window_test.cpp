// The wave window: what it draws after a Generate, its figures line, and
// zoom and scroll within the image.
#include "wave/wave_window.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <vector>

#include "sound/primitives.h"
#include "view/wave_view.h"
#include "wave/wave_canvas.h"
#include "window_fixture.h"

namespace vortsg {
namespace {

// The largest image a Generate can make: kMaxPasses passes of kPassSamples each, multiplied in 64
// bits so the product cannot overflow an int.
constexpr std::int64_t kLargestImageSamples = std::int64_t{kMaxPasses} * kPassSamples;

// The reference envelope: walks the column's sample range itself, clamped to [0, samples.size()),
// so a column reaching past either end takes only the samples that exist, and an empty range gives
// a default SampleExtent.
SampleExtent directExtent(std::span<const std::int16_t> samples, ColumnSamples column) {
  SampleExtent extent;
  for (std::int64_t i = std::max<std::int64_t>(column.begin, 0);
       i < std::min<std::int64_t>(column.end, static_cast<std::int64_t>(samples.size())); ++i)
    extent.add(samples[static_cast<std::size_t>(i)]);
  return extent;
}

// The rows of a column that hold the colour, top and bottom; -1 for none.
std::pair<int, int> rowsOf(const QImage& image, int x, QRgb colour, int height) {
  int top = -1;
  int bottom = -1;
  // Top keeps the first matching row and bottom the last, so gaps between them are not reported:
  // hits at rows 3, 4 and 9 give {3, 9}.
  for (int y = 0; y < height; ++y) {
    if (image.pixel(x, y) != colour) continue;
    if (top < 0) top = y;
    bottom = y;
  }
  return {top, bottom};
}

// Lays the window out with the canvas that wide.
void setCanvasWidth(WaveWindow& wave, int width) {
  wave.canvas()->setFixedWidth(width);
  // Lets the layout apply the fixed width before the check below and before any grab of the
  // canvas.
  QCoreApplication::processEvents();
  // A failing QCOMPARE returns only from this helper; the calling test records the failure but
  // goes on.
  QCOMPARE(wave.canvas()->width(), width);
}

// The rows of a column drawn in the wave's colours, top and bottom.
std::pair<int, int> drawnRows(const QImage& image, int x, int height) {
  const auto wave = rowsOf(image, x, WaveCanvas::kWave, height);
  const auto clipped = rowsOf(image, x, WaveCanvas::kClipped, height);
  // A column may hold both colours; the top is the smaller row of the two, ignoring -1: wave {5,
  // 20} and clipped {2, 3} give {2, 20}. For the bottom, max works as it is, since -1 is below any
  // row.
  const auto lowest = [](int a, int b) { return a < 0 ? b : b < 0 ? a : std::min(a, b); };
  return {lowest(wave.first, clipped.first), std::max(wave.second, clipped.second)};
}

// Sends the canvas a wheel event at half its height, 120 units of angle per notch; the tests use
// positive notches to zoom in, negative to zoom out, and Shift to scroll.
void turnWheel(WaveCanvas* canvas, int notches, Qt::KeyboardModifiers modifiers = {},
               double x = 0) {
  const QPointF at(x, canvas->height() / 2.0);
  QWheelEvent event(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
                    modifiers, Qt::NoScrollPhase, false);
  // sendEvent delivers the event at once, so the view has changed by the time turnWheel returns.
  QCoreApplication::sendEvent(canvas, &event);
}

}  // namespace

class WaveWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void hiddenAtStartAndToggledByItsAction() {
    WaveWindow wave;
    QVERIFY(!wave.isVisible());
    QCOMPARE(wave.toggleAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W));
    wave.toggleAction()->trigger();
    QVERIFY(wave.isVisible());
    QVERIFY(wave.toggleAction()->isChecked());
    wave.toggleAction()->trigger();
    QVERIFY(!wave.isVisible());
    QVERIFY(!wave.toggleAction()->isChecked());
    // Closed by its title bar, it is unchecked too.
    wave.toggle();
    // Closing the window itself, not through the action, must still uncheck the action.
    wave.close();
    QVERIFY(!wave.toggleAction()->isChecked());
  }

  void drawsTheEnvelopeOfEachGenerate_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("passes");
    QTest::newRow("narrow, one pass") << 300 << 1;
    QTest::newRow("odd width, three passes") << 641 << 3;
    QTest::newRow("wide, two passes") << 1500 << 2;
  }
  void drawsTheEnvelopeOfEachGenerate() {
    QFETCH(int, width);
    QFETCH(int, passes);
    Windows windows;
    WaveWindow wave;
    wave.follow(windows.form.get());
    wave.show();
    setCanvasWidth(wave, width);
    // The field takes repeats, not passes, so passes of 1, 3 and 2 are entered as 0, 2 and 1.
    windows.form->loopIterationsEdit->setText(QString::number(passes - 1));
    QTest::mouseClick(windows.form->generateButton, Qt::LeftButton);
    QVERIFY(windows.errors.isEmpty());

    const auto samples = samplesOfBytes(windows.form->images().samples());
    // The canvas holds every sample of every pass.
    QCOMPARE(wave.canvas()->sampleCount(), std::int64_t{passes} * kPassSamples);
    const QImage image = wave.canvas()->grab().toImage();
    const WaveView& view = wave.canvas()->view();
    QCOMPARE(view.columns, width);
    QCOMPARE(view.firstSample, 0.0);
    // The whole-image view spreads the samples exactly over the width; with three passes on 641
    // columns samplesPerColumn is 3 * kPassSamples / 641, not a whole number.
    QCOMPARE(view.samplesPerColumn * width, static_cast<double>(samples.size()));
    const std::vector<SampleExtent>& drawn = wave.canvas()->drawnEnvelope();
    QCOMPARE(drawn.size(), std::size_t(width));
    const int waveHeight = wave.canvas()->height() - WaveCanvas::kAxisHeight;
    // Each boundary between passes, at pass * kPassSamples, must be drawn in the pass-line colour
    // in the bottom row, on the time axis.
    for (int pass = 1; pass < passes; ++pass) {
      const int x = wave.canvas()->boundaryColumn(std::int64_t{pass} * kPassSamples);
      QCOMPARE(image.pixel(x, image.height() - 1), WaveCanvas::kPassLine);
    }
    // Every drawn column must have the extent computed directly from its samples, so columns whose
    // ranges split a sample or meet a boundary are checked too.
    for (int c = 0; c < width; ++c) {
      const SampleExtent expected = directExtent(samples, columnSamples(view, c));
      QCOMPARE(drawn[std::size_t(c)], expected);
      // The column's line runs from its highest sample to its lowest, in
      // the wave's colour with the clipped ends in red, also at a pass
      // boundary.
      const auto [top, bottom] = drawnRows(image, c, waveHeight);
      // The top row is compared only when the high is not clipped; the bottom row is compared
      // always.
      if (!isClipped(expected.high)) QCOMPARE(top, wave.canvas()->rowOf(expected.high));
      QCOMPARE(bottom, wave.canvas()->rowOf(expected.low));
    }
    QCOMPARE(wave.figures().clippedSamples,
             std::count_if(samples.begin(), samples.end(), isClipped));
  }

  void figuresLine_data() {
    QTest::addColumn<std::vector<std::int16_t>>("samples");
    QTest::addColumn<QString>("text");
    // A second at 16384, half of full scale, gives an RMS of 20 * log10(0.5), about -6.02 dBFS;
    // the five changed samples do not move it.
    std::vector<std::int16_t> clipped(32000, 16384);
    // Even indexes get INT16_MAX and odd ones INT16_MIN, so there are three runs, {10},
    // {8000..8002} and {31999}; the longest, 3 samples, starts at 8000, which is 0.250 s at 32000
    // Hz.
    for (std::size_t i : {10, 8000, 8001, 8002, 31999}) clipped[i] = i % 2 ? INT16_MIN : INT16_MAX;
    QTest::newRow("clipped") << clipped
                             << "Length: 1.000 s (32000 samples)    Peak: 0.00 dBFS    Clipped: 5 "
                                "samples in 3 runs, longest 3 at 0.250 s    RMS: -6.02 dBFS";
    std::vector<std::int16_t> justBelowFullScale(32000, 0);
    // One full-scale sample among 32000 zeros: the peak is 0.00 dBFS and the RMS is 20 *
    // log10(sqrt(1/32000)), about -45.05 dBFS; the sample counts as clipped.
    justBelowFullScale[16000] = INT16_MAX;
    QTest::newRow("one clipped sample")
        << justBelowFullScale
        << "Length: 1.000 s (32000 samples)    Peak: 0.00 dBFS    Clipped: 1 sample in 1 run, "
           "longest 1 at 0.500 s    RMS: -45.05 dBFS";
    // All zeros give -inf for both peak and RMS, and the clipped part has no runs.
    QTest::newRow("silence") << std::vector<std::int16_t>(16000, 0)
                             << "Length: 0.500 s (16000 samples)    Peak: -inf dBFS    Clipped: 0 "
                                "samples    RMS: -inf dBFS";
    QTest::newRow("nothing yet") << std::vector<std::int16_t>() << "No sound generated yet";
  }
  void figuresLine() {
    QFETCH(std::vector<std::int16_t>, samples);
    QFETCH(QString, text);
    WaveWindow wave;
    // Shows samples directly, with no main window and no Generate.
    wave.showImage(samples);
    QCOMPARE(wave.figuresLine()->text(), text);
  }

  void clippedEndsAreDrawnInTheirOwnColour() {
    // 10000 samples on 1000 columns makes 10 per column, so the peaks at 5000 and 7000 fall in
    // columns 500 and 700.
    std::vector<std::int16_t> samples(10000, 1000);
    samples[5000] = INT16_MAX;
    samples[7000] = INT16_MIN;
    WaveWindow wave;
    wave.show();
    setCanvasWidth(wave, 1000);
    wave.showImage(samples);
    WaveCanvas* canvas = wave.canvas();
    const QImage image = canvas->grab().toImage();
    const int waveHeight = canvas->height() - WaveCanvas::kAxisHeight;
    const auto rows = [&](int x, QRgb colour) { return rowsOf(image, x, colour, waveHeight); };
    // Red at the clipped end only, the rest of the column as any other.
    const int top = canvas->rowOf(INT16_MAX);
    // The red mark covers kClipMark + 1 rows from the row of INT16_MAX; the wave colour then runs
    // from the next row down to the row of 1000.
    QCOMPARE(rows(500, WaveCanvas::kClipped), std::make_pair(top, top + WaveCanvas::kClipMark));
    QCOMPARE(rows(500, WaveCanvas::kWave),
             std::make_pair(top + WaveCanvas::kClipMark + 1, canvas->rowOf(1000)));
    const int bottom = canvas->rowOf(INT16_MIN);
    QCOMPARE(rows(700, WaveCanvas::kClipped),
             std::make_pair(bottom - WaveCanvas::kClipMark, bottom));
    // Column 699 holds only samples of 1000: no red, and its line is a single row.
    QCOMPARE(rows(699, WaveCanvas::kClipped).first, -1);
    QCOMPARE(rows(699, WaveCanvas::kWave),
             std::make_pair(canvas->rowOf(1000), canvas->rowOf(1000)));
  }

  // Each pass opens with a peak in the column of its boundary: the marks of
  // the boundaries must not hide it, at the whole image or closer.
  void passMarksLeaveEverySampleColumnWhole_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("samplesPerColumn");
    QTest::newRow("whole image") << 640 << 0.0;
    QTest::newRow("whole image, wide") << 1500 << 0.0;
    QTest::newRow("zoomed in") << 800 << 16.0;
  }
  void passMarksLeaveEverySampleColumnWhole() {
    QFETCH(int, width);
    QFETCH(double, samplesPerColumn);
    constexpr int kPasses = 8;
    constexpr std::int16_t kQuiet = 2000;
    constexpr std::int16_t kPeak = 24000;
    constexpr std::size_t kPeakSamples = 32;
    // Eight passes of quiet samples, each opening with 32 peak samples right at its boundary.
    std::vector<std::int16_t> samples(std::size_t{kPasses} * kPassSamples, kQuiet);
    for (std::size_t pass = 0; pass < kPasses; ++pass)
      std::fill_n(samples.begin() + static_cast<std::ptrdiff_t>(pass * kPassSamples), kPeakSamples,
                  kPeak);
    WaveWindow wave;
    wave.show();
    setCanvasWidth(wave, width);
    wave.showImage(samples);
    WaveCanvas* canvas = wave.canvas();
    if (samplesPerColumn > 0) {
      while (canvas->view().samplesPerColumn > samplesPerColumn) canvas->zoom(1, 0);
      // The first boundary in the middle of a column near the middle.
      canvas->setFirstSample(kPassSamples - (width / 2 + 0.5) * canvas->view().samplesPerColumn);
    }
    const QImage image = canvas->grab().toImage();
    int boundaries = 0;
    for (int pass = 1; pass < kPasses; ++pass) {
      const int x = canvas->boundaryColumn(std::int64_t{pass} * kPassSamples);
      // Boundaries off the canvas are skipped; the check after the loop makes sure at least one
      // was seen.
      if (x < 0 || x >= width) continue;
      ++boundaries;
      const SampleExtent extent = canvas->drawnEnvelope()[std::size_t(x)];
      QCOMPARE(extent.high, kPeak);
      // Every row from the peak down to the low must stay in the wave's colour, so no pass line
      // may be drawn over the column.
      for (int y = canvas->rowOf(extent.high); y <= canvas->rowOf(extent.low); ++y)
        QCOMPARE(image.pixel(x, y), WaveCanvas::kWave);
      // The boundary stays in sight: in the empty rows above the wave, and
      // on the time axis.
      QCOMPARE(image.pixel(x, 0), WaveCanvas::kPassLine);
      for (int y = image.height() - WaveCanvas::kPassMark; y < image.height(); ++y)
        QCOMPARE(image.pixel(x, y), WaveCanvas::kPassLine);
    }
    QVERIFY(boundaries > 0);
  }

  void zoomAndScrollKeepTheViewInTheImage() {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(kLargestImageSamples));
    // Neighbouring samples differ, cycling through -10000..9999: sample 0 is -10000 and sample 1
    // is -9963.
    for (std::size_t i = 0; i < samples.size(); ++i)
      samples[i] = static_cast<std::int16_t>((i * 37) % 20000 - 10000);
    WaveWindow wave;
    wave.show();
    setCanvasWidth(wave, 800);
    wave.showImage(samples);
    WaveCanvas* canvas = wave.canvas();
    QScrollBar* scroll = wave.scrollBar();
    // The view must start at 0 or later and end within the image, with 1e-6 of slack for rounding;
    // the scroll bar must show the rounded first sample, and its maximum plus page step must span
    // the image.
    const auto inImage = [&] {
      const WaveView& v = canvas->view();
      QVERIFY(v.firstSample >= 0);
      QVERIFY(v.firstSample + v.samplesPerColumn * v.columns <= kLargestImageSamples + 1e-6);
      QCOMPARE(scroll->value(), static_cast<int>(std::lround(v.firstSample)));
      QCOMPARE(scroll->maximum() + scroll->pageStep(), static_cast<int>(kLargestImageSamples));
    };
    inImage();
    // At the whole image one page covers the image, so there is nothing to scroll.
    QCOMPARE(scroll->maximum(), 0);
    // One notch keeps the sample under the pointer; more stop at single samples.
    const auto sampleAt = [canvas](double x) {
      return canvas->view().firstSample + x * canvas->view().samplesPerColumn;
    };
    // One notch at x = 700 must keep the same sample under the pointer.
    const double anchored = sampleAt(700);
    turnWheel(canvas, 1, {}, 700);
    QCOMPARE(sampleAt(700), anchored);
    inImage();
    // 120 notches drive the zoom to its floor, kMinSamplesPerColumn.
    for (int i = 0; i < 120; ++i) turnWheel(canvas, 1, {}, 799);
    inImage();
    QCOMPARE(canvas->view().samplesPerColumn, kMinSamplesPerColumn);
    scroll->setValue(scroll->maximum());
    inImage();
    // Scrolled to the end, the last column ends exactly at the end of the image.
    QCOMPARE(canvas->view().firstSample + 800 * kMinSamplesPerColumn, double(kLargestImageSamples));
    // Scrolling with the wheel stops at the start.
    for (int i = 0; i < 50; ++i) turnWheel(canvas, 1, Qt::ShiftModifier);
    inImage();
    scroll->setValue(0);
    QCOMPARE(canvas->view().firstSample, 0.0);
    // Steps: each sample as a level line across its 32 columns.
    const QImage image = canvas->grab().toImage();
    for (int s = 0; s < 20; ++s) {
      // The middle column of sample s: s = 2 gives column 80, inside columns 64..95.
      const int x = s * 32 + 16;
      QCOMPARE(image.pixel(x, canvas->rowOf(samples[std::size_t(s)])), WaveCanvas::kWave);
    }
    // Out to the whole image again.
    for (int i = 0; i < 120; ++i) turnWheel(canvas, -1, {}, 400);
    inImage();
    // Zoomed out far enough, the view is exactly the whole-image view again.
    QCOMPARE(canvas->view(), wholeImage(kLargestImageSamples, 800));
  }

  void thePlayheadFollowsThePlayedSamplesUntilTheSoundStops() {
    std::vector<std::int16_t> samples(kPassSamples, 0);
    WaveWindow wave;
    wave.show();
    setCanvasWidth(wave, 500);
    wave.showImage(samples);
    // The window reads the position through playedSamples: a value is the played sample, nullopt
    // means the sound has stopped.
    std::optional<std::int64_t> played = 0;
    wave.playedSamples = [&played] { return played; };
    wave.followPlayback();
    QVERIFY(wave.followingPlayback());
    WaveCanvas* canvas = wave.canvas();
    for (std::int64_t at : {std::int64_t{0}, std::int64_t{20000}, std::int64_t{kPassSamples - 1}}) {
      played = at;
      // QTRY waits because the playhead is not moved at the assignment but later, while the event
      // loop turns.
      QTRY_COMPARE(canvas->playhead(), played);
      const QImage image = canvas->grab().toImage();
      QCOMPARE(image.pixel(canvas->boundaryColumn(at), 10), WaveCanvas::kPlayhead);
    }
    // With no position the window must stop following and clear the playhead from the canvas.
    played.reset();
    QTRY_VERIFY(!wave.followingPlayback());
    QCOMPARE(canvas->playhead(), std::nullopt);
    const QImage image = canvas->grab().toImage();
    QVERIFY(image.pixel(canvas->boundaryColumn(kPassSamples - 1), 10) != WaveCanvas::kPlayhead);
  }

  void withoutAudioOutputThereIsNoPlayhead() {
    Windows windows;
    WaveWindow wave;
    wave.follow(windows.form.get());
    // After a Generate in this fixture the window is expected not to follow any playback and to
    // show no playhead.
    QTest::mouseClick(windows.form->generateButton, Qt::LeftButton);
    QVERIFY(!wave.followingPlayback());
    QCOMPARE(wave.canvas()->playhead(), std::nullopt);
  }

  void aResizeKeepsTheWholeImageWhole() {
    std::vector<std::int16_t> samples(kPassSamples, 0);
    WaveWindow wave;
    wave.show();
    setCanvasWidth(wave, 500);
    wave.showImage(samples);
    // Resized from 500 to 700 columns while showing the whole image, the view is worked out again
    // for the new width.
    setCanvasWidth(wave, 700);
    QCOMPARE(wave.canvas()->view(), wholeImage(kPassSamples, 700));
  }
};

}  // namespace vortsg

QTEST_MAIN(vortsg::WaveWindowTest)
#include "wave_window_test.moc"
