// Watches one screen pixel until it shows a given colour and prints the wall-clock time
// (nanoseconds since the epoch) at which it first did; bench/welcome_page.sh uses it to
// see when the home window's browser has drawn the welcome page. Prints "ready" once it
// watches. Usage: welcome_page_watch_gui x y red green blue timeout-ms. Exit code 1 when
// the colour did not appear in time.
#include <QColor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr, "usage: %s x y red green blue timeout-ms\n", argv[0]);
    return 2;
  }
  QGuiApplication app(argc, argv);
  const int x = std::atoi(argv[1]);
  const int y = std::atoi(argv[2]);
  const QColor wanted(std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
  const int timeoutMs = std::atoi(argv[6]);
  QScreen* screen = QGuiApplication::primaryScreen();
  std::printf("ready\n");
  std::fflush(stdout);
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < timeoutMs) {
    const QColor seen = screen->grabWindow(0, x, y, 1, 1).toImage().pixelColor(0, 0);
    if (std::abs(seen.red() - wanted.red()) <= 3 && std::abs(seen.green() - wanted.green()) <= 3 &&
        std::abs(seen.blue() - wanted.blue()) <= 3) {
      const auto now = std::chrono::system_clock::now().time_since_epoch();
      std::printf("%lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
      return 0;
    }
    QThread::msleep(2);
  }
  return 1;
}
