#pragma once

#include "PaginaWizard.h"

namespace orvane {

// Page 2, "Danno": how D and C are rated, with the two advice documents and the contamination
// scale. Nothing to store.
class PaginaDanno : public PaginaWizard
{
    Q_OBJECT

public:
    PaginaDanno(AssessmentData& record, const QString& cartellaProgramma, QWidget* parent = nullptr);

    static QString testoDanno();
    static QString testoContaminazione();

private:
    void apri(const QString& nomeFile) const;

    QString m_cartella;
};

// The advice documents, in the program folder.
inline constexpr char DocumentoConsigliDanno[] = "ConsigliDanno.pdf";
inline constexpr char DocumentoConsigliContaminazione[] = "ConsigliContaminazione.pdf";

} // namespace orvane
