// Tests that leave seams behind on purpose, run by MessageBoxTest as a program of their own:
// the check the tests' main runs after each test must fail the first two and let the third
// start with every seam off.
#include "FileDialog.h"
#include "MessageBox.h"
#include "RegistroSeam.h"

#include <gtest/gtest.h>

using namespace orvane;

TEST(SeamLasciati, LeftOn)
{
    MessageBoxSeam::attiva();
}

TEST(SeamLasciati, AnswersUnused)
{
    const FileDialogSeam::Attivo seam;
    FileDialogSeam::impostaProssimoFile(QStringLiteral("/tmp/mai-chiesto.rtf"));
}

TEST(SeamLasciati, TheNextTestStartsClean)
{
    EXPECT_TRUE(RegistroSeam::RestiESpegni().isEmpty());
}
