// The main of widget tests: a QApplication exists for the whole run.
#include "TestEnvironment.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    orvane::test::PreparaAmbienteTest();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    orvane::test::ControllaSeamDopoOgniTest();
    return RUN_ALL_TESTS();
}
