// The main of tests of libraries without widgets or pictures: a QCoreApplication,
// so they need no display and no platform plugin.
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    orvane::test::PreparaAmbienteTest();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    orvane::test::ControllaSeamDopoOgniTest();
    return RUN_ALL_TESTS();
}
