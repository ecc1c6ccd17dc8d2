#include "RigaPulsanti.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>

namespace orvane {

namespace {

QPushButton* Pulsante(QWidget* dialogo, const QString& testo, int id, bool predefinito, bool prendeInvio)
{
    auto* pulsante = new QPushButton(testo, dialogo);
    // The decimal id is the object name, so id 12 is found as "12".
    pulsante->setObjectName(QString::number(id));
    // The default button stays auto-default, as a dialog's push buttons are unless told otherwise.
    pulsante->setAutoDefault(predefinito || prendeInvio);
    pulsante->setDefault(predefinito);
    return pulsante;
}

} // namespace

RigaPulsanti CreaRigaPulsanti(QWidget* dialogo, const OpzioniRigaPulsanti& opzioni)
{
    const bool altri = opzioni.altriPrendonoInvio;
    RigaPulsanti r;
    r.ok = Pulsante(dialogo, opzioni.testoOk, opzioni.idOk, opzioni.invio == InvioSu::Ok, altri);
    r.guida = Pulsante(dialogo, QStringLiteral("?"), opzioni.idGuida, false, altri);
    r.annulla = Pulsante(dialogo, QStringLiteral("Annulla"), opzioni.idAnnulla,
                         opzioni.invio == InvioSu::Annulla, altri);
    r.riga = new QHBoxLayout;
    r.riga->addWidget(r.ok);
    r.riga->addStretch(1);
    r.riga->addWidget(r.guida);
    r.riga->addStretch(1);
    r.riga->addWidget(r.annulla);
    CollegaTastoGuida(dialogo, r.guida);
    return r;
}

void CollegaTastoGuida(QWidget* dialogo, QAbstractButton* guida)
{
    auto* tasto = new QShortcut(QKeySequence(Qt::Key_F1), dialogo);
    // A disabled help button ignores the click, so F1 does nothing either.
    QObject::connect(tasto, &QShortcut::activated, guida, &QAbstractButton::click);
}

} // namespace orvane
