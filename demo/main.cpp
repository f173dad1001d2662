// The demo program: the demo window until it is closed, or with --screenshot <png>
// the window rendered once into a picture.
#include "TForm1.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    TForm1 Form1;
    const QStringList Args = App.arguments();
    const qsizetype Shot = Args.indexOf(QStringLiteral("--screenshot"));
    if (Shot < 0) {
        Form1.show();
        return App.exec();
    }
    if (Shot + 1 >= Args.size()) {
        std::fprintf(stderr, "usage: %s [--screenshot <png path>]\n", argv[0]);
        return 2;
    }
    Form1.show();
    QApplication::processEvents();
    if (!Form1.grab().save(Args[Shot + 1], "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(Args[Shot + 1]));
        return 1;
    }
    return 0;
}
