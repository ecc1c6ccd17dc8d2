#pragma once

#include "PaginaWizard.h"

#include <QList>

#include <span>
#include <string_view>

class QCheckBox;
class QComboBox;

namespace orvane {

// A factor answered by a checklist (F3, F4, F5): one row per item with a check box (the item
// counts) and a list of its state, enabled only while the item is checked. The list keeps its
// state while disabled. Leaving stores every row and recomputes the factor.
class PaginaChecklist : public PaginaWizard
{
    Q_OBJECT

public:
    struct Contenuto
    {
        QString titolo;
        QString descrizione;
        QString colonnaVoci;  // heading above the check boxes
        QString colonnaStato; // heading above the lists
        std::span<const std::string_view> voci;
        std::span<const std::string_view> stati;
        int primaCasella;
        int primaLista;
        QString tooltipCasella;
        QString tooltipLista;
        int fattore;
    };

    PaginaChecklist(const Descrizione& descrizione, const Contenuto& contenuto, AssessmentData& record,
                    QWidget* parent = nullptr);

    QCheckBox* casella(int voce) const { return m_caselle.at(voce); }
    QComboBox* lista(int voce) const { return m_liste.at(voce); }

protected:
    // The record's check and state fields of this page, one per item.
    virtual std::span<int> spunte() const = 0;
    virtual std::span<int> stati() const = 0;

    void carica() override;
    void salva() override;

private:
    int m_fattore;
    QList<QCheckBox*> m_caselle;
    QList<QComboBox*> m_liste;
};

class PaginaF3 : public PaginaChecklist
{
    Q_OBJECT

public:
    explicit PaginaF3(AssessmentData& record, QWidget* parent = nullptr);

protected:
    std::span<int> spunte() const override { return record().F3_Check; }
    std::span<int> stati() const override { return record().F3_Sel; }
};

class PaginaF4 : public PaginaChecklist
{
    Q_OBJECT

public:
    explicit PaginaF4(AssessmentData& record, QWidget* parent = nullptr);

protected:
    std::span<int> spunte() const override { return record().F4_Check; }
    std::span<int> stati() const override { return record().F4_Sel; }
};

class PaginaF5 : public PaginaChecklist
{
    Q_OBJECT

public:
    explicit PaginaF5(AssessmentData& record, QWidget* parent = nullptr);

protected:
    std::span<int> spunte() const override { return record().F5_Check; }
    std::span<int> stati() const override { return record().F5_Sel; }
};

} // namespace orvane
