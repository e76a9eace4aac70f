// Makes the program's icon in the sizes of a desktop icon theme from the logo the windows
// show: writes <output>/hicolor/<n>x<n>/apps/shiliu.png for each size n given.
//
//   shiliu_icon_sizes <logo.png> <output folder> <size>...
#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: shiliu_icon_sizes <logo.png> <output folder> <size>...\n");
    return 2;
  }
  const QImage logo(QString::fromLocal8Bit(argv[1]));
  if (logo.isNull()) {
    std::fprintf(stderr, "shiliu_icon_sizes: cannot read %s\n", argv[1]);
    return 1;
  }
  for (int i = 3; i < argc; ++i) {
    const int size = QString::fromLocal8Bit(argv[i]).toInt();
    if (size <= 0) return 2;
    const QString folder =
        QStringLiteral("%1/hicolor/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
    const QImage icon = logo.convertToFormat(QImage::Format_ARGB32)
                            .scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!QDir().mkpath(folder) || !icon.save(folder + QStringLiteral("/shiliu.png"))) {
      std::fprintf(stderr, "shiliu_icon_sizes: cannot write the %dx%d icon\n", size, size);
      return 1;
    }
  }
  return 0;
}
