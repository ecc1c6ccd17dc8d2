// The floor of start-up: a bare Qt main window with a tree beside a text pane,
// the shape of Orvane's main window, with nothing loaded into either.

#include <QApplication>
#include <QMainWindow>
#include <QSplitter>
#include <QTextEdit>
#include <QTreeWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto* splitter = new QSplitter(&window);
    auto* tree = new QTreeWidget(splitter);
    tree->setHeaderHidden(true);
    new QTextEdit(splitter);
    window.setCentralWidget(splitter);
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
