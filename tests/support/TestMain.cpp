// One main for every GoogleTest binary: a QApplication exists for the whole run, so
// widget tests and plain tests share the same entry point.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
