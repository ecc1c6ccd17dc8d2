#pragma once

#include "PaginaWizard.h"

#include <array>
#include <string_view>

class QButtonGroup;
class QRadioButton;
class QVBoxLayout;

namespace orvane {

// A factor answered by one of three bands (F1, F2, F6): a title line, a description and a
// group of three radio buttons. Leaving the page stores the checked band and recomputes the
// factor; with no button checked band and value stay as they were.
class PaginaSceltaSingola : public PaginaWizard
{
    Q_OBJECT

public:
    struct Contenuto
    {
        QString titolo;
        QString descrizione;
        QString gruppo;
        std::array<std::string_view, 3> fasce;
        int primoId; // radio button of band 0; bands 1 and 2 follow
        QString tooltip;
        int fattore; // 1 to 6
    };

    PaginaSceltaSingola(const Descrizione& descrizione, const Contenuto& contenuto, AssessmentData& record,
                        QWidget* parent = nullptr);

    QRadioButton* pulsante(int fascia) const;

protected:
    // The record's band field of this page.
    virtual int& fascia() const = 0;

    void carica() override;
    void salva() override;

private:
    int m_fattore;
    QButtonGroup* m_gruppo;
};

class PaginaF1 : public PaginaSceltaSingola
{
    Q_OBJECT

public:
    explicit PaginaF1(AssessmentData& record, QWidget* parent = nullptr);

protected:
    int& fascia() const override { return record().F1_Sel; }
};

class PaginaF2 : public PaginaSceltaSingola
{
    Q_OBJECT

public:
    explicit PaginaF2(AssessmentData& record, QWidget* parent = nullptr);

protected:
    int& fascia() const override { return record().F2_Sel; }
};

class PaginaF6 : public PaginaSceltaSingola
{
    Q_OBJECT

public:
    explicit PaginaF6(AssessmentData& record, QWidget* parent = nullptr);

protected:
    int& fascia() const override { return record().F6_Sel; }
};

// Title line and description at the top of a factor page.
void AggiungiIntestazioneFattore(QWidget* pagina, QVBoxLayout* colonna, const QString& titolo,
                                 const QString& descrizione);

} // namespace orvane
