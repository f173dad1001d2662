// The QML demo: Main.qml until its window is closed, or with --screenshot <png> the
// window rendered once, offscreen, into a picture.
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication App(argc, argv);
    const QStringList Args = App.arguments();
    const qsizetype Shot = Args.indexOf(QStringLiteral("--screenshot"));
    if (Shot >= 0 && Shot + 1 >= Args.size()) {
        std::fprintf(stderr, "usage: %s [--screenshot <png path>]\n", argv[0]);
        return 2;
    }
    // A picture needs no GPU: the software scene graph renders it anywhere.
    if (Shot >= 0) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQmlApplicationEngine Engine;
    Engine.addImportPath(QStringLiteral(ZARN_QML_DIR));
    Engine.load(QUrl(QStringLiteral("qrc:/Main.qml")));
    if (Engine.rootObjects().isEmpty()) return 1;
    if (Shot < 0) return App.exec();
    auto* Window = qobject_cast<QQuickWindow*>(Engine.rootObjects().first());
    if (!Window) return 1;
    QGuiApplication::processEvents();
    if (!Window->grabWindow().save(Args[Shot + 1], "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(Args[Shot + 1]));
        return 1;
    }
    return 0;
}
