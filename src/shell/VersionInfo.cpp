/*
 * Turns a number from 1 to 5 into one of the version texts compiled into the program, and hands it
 * over only if it passes the caller's size limit.
 */
#include "VersionInfo.h"

#include "VersionRecord.h"

namespace orvane {

int LeggiInfoVersione(int numero, QString& valore, int dimensioneBuffer)
{
    const char* testo = nullptr;
    switch (numero) {
    case 1:
        testo = versione::FileDescription;
        break;
    case 2:
        testo = versione::FileVersion;
        break;
    case 3:
        testo = versione::LegalCopyright;
        break;
    case 4:
        testo = versione::ProductName;
        break;
    case 5:
        testo = versione::CompanyName;
        break;
    default:
        return 0;
    }
    const QString letto = QString::fromUtf8(testo);
    // The length with its terminating zero must fit the caller's buffer.
    if (letto.size() + 1 > dimensioneBuffer)
        return 0;
    if (letto.isEmpty())
        return 0;
    valore = letto;
    return 1;
}

} // namespace orvane
