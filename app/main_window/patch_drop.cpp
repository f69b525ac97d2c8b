#include "main_window/patch_drop.h"

#include <QApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QWidget>

#include "patch/patch_file.h"
#include "program_error.h"
#include "widgets/qt_text.h"

namespace vortsg {
namespace {

// Sees the drag events of every widget, so that a control taking dropped
// text (an edit box) never gets a file address as text.
class FileDropFilter : public QObject {
 public:
  FileDropFilter(QWidget* window, std::function<void(const QList<QUrl>&)> onDrop)
      : QObject(window), window_(window), onDrop_(std::move(onDrop)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* drop = static_cast<QDropEvent*>(event);
    if (widget == nullptr || widget->window() != window_ || !drop->mimeData()->hasUrls())
      return false;
    drop->acceptProposedAction();
    if (type == QEvent::Drop) {
      // Loading may show an error box, which must not run inside the drop
      // while the file manager waits for its answer.
      QTimer::singleShot(0, window_, [this, urls = drop->mimeData()->urls()] { onDrop_(urls); });
    }
    return true;
  }

 private:
  QWidget* window_;
  std::function<void(const QList<QUrl>&)> onDrop_;
};

}  // namespace

QString droppedPatchPath(const QList<QUrl>& urls) {
  if (urls.size() != 1) throw ProgramError("Drop one patch file at a time");
  const QUrl& url = urls.constFirst();
  if (!url.isLocalFile())
    throw ProgramError("Only files on this computer can be loaded: " + text(url.toDisplayString()));
  const QString path = url.toLocalFile();
  const QFileInfo info(path);
  if (info.isDir()) throw ProgramError(text(path) + " is a folder, not a patch file");
  if (!patchKindOfName(text(info.fileName())))
    throw ProgramError(text(info.fileName()) + " is not a patch file (.vrt or .mlk)");
  return path;
}

void acceptFileDrops(QWidget* window, std::function<void(const QList<QUrl>&)> onDrop) {
  window->setAcceptDrops(true);
  qApp->installEventFilter(new FileDropFilter(window, std::move(onDrop)));
}

}  // namespace vortsg
