// The yardstick for the program's cold start: a minimal Qt Widgets program that shows one
// empty window of the home window's size and runs until it is closed.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("cold-start-baseline"));
  window.setFixedSize(1229, 658);
  window.show();
  return QApplication::exec();
}
