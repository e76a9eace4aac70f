#include "player/qtmultimedia/media_thread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>

namespace shiliu {
namespace {

// How long the application's exit waits for queued media work (destroying an engine
// that still plays takes up to a second).
constexpr unsigned long kExitWaitMs = 5000;

QThread* g_thread = nullptr;
QObject* g_context = nullptr;

void EndMediaThread() {
  if (!g_thread) return;
  // Queued behind the work posted so far, so that it is done first.
  QMetaObject::invokeMethod(
      g_context, [] { QThread::currentThread()->quit(); }, Qt::QueuedConnection);
  g_thread->wait(kExitWaitMs);
}

// An object living on the media thread: functions invoked on it run there, in order.
QObject* Context() {
  static QObject* context = [] {
    g_thread = new QThread;
    g_thread->setObjectName(QStringLiteral("media"));
    g_context = new QObject;
    g_context->moveToThread(g_thread);
    g_thread->start();
    qAddPostRoutine(EndMediaThread);
    return g_context;
  }();
  return context;
}

}  // namespace

void RunOnMediaThread(std::function<void()> fn) {
  QMetaObject::invokeMethod(Context(), std::move(fn), Qt::QueuedConnection);
}

}  // namespace shiliu
