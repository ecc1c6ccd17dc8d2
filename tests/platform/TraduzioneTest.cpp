/*
 * Loads the Italian translation into the running application and reads back the captions Qt gives
 * the standard message box buttons. Loading it a second time must leave the number of installed
 * translators as it was.
 */
#include "Traduzione.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace orvane;

namespace {

// Captions may carry an ampersand that marks the keyboard mnemonic, so it is removed before
// comparing.
QString senzaAcceleratore(QString testo)
{
    return testo.remove(QLatin1Char('&'));
}

TEST(Traduzione, StandardButtonsReadInItalian)
{
    const QString qm = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_it.qm");
    ASSERT_TRUE(QFileInfo::exists(qm))
        << "no " << qm.toStdString()
        << " (Debian package qt6-translations-l10n; tools/install-deps installs it)";

    CaricaTraduzioneItaliana(*qApp);
    // Only translators parented to the application are counted here, so the check on repeated
    // loading relies on that ownership.
    const qsizetype installati = qApp->findChildren<QTranslator*>().size();
    EXPECT_GE(installati, 1);
    CaricaTraduzioneItaliana(*qApp); // a second call changes nothing

    // Built after the translation is loaded, because a button takes its text when it is created.
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok);
    EXPECT_EQ(senzaAcceleratore(box.button(QMessageBox::Yes)->text()), QStringLiteral("Sì"));
    EXPECT_EQ(senzaAcceleratore(box.button(QMessageBox::No)->text()), QStringLiteral("No"));
    EXPECT_EQ(senzaAcceleratore(box.button(QMessageBox::Cancel)->text()), QStringLiteral("Annulla"));
    EXPECT_EQ(senzaAcceleratore(box.button(QMessageBox::Ok)->text()), QStringLiteral("OK"));
    EXPECT_EQ(qApp->findChildren<QTranslator*>().size(), installati);
}

} // namespace
