// The uninstaller's boxes as the user meets them.
#include "RimozioneConFinestre.h"

#include <QApplication>
#include <QIcon>

#include <gtest/gtest.h>

TEST(FinestreRimozione, TheBoxesCarryTheProgramsPicture)
{
    // The picture comes from inside the program: the copy in the install folder is deleted
    // before the last message.
    QApplication::setWindowIcon(QIcon());
    orvane::RimozioneConFinestre ui;
    EXPECT_FALSE(QApplication::windowIcon().pixmap(32, 32).isNull());
}
