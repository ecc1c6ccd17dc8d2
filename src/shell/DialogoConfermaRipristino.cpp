/*
 * Builds and shows the modal question that comes before a database restore. The entry function
 * composes the text from the two paths and the counts, gives it to a dialog on the stack, and
 * reduces the dialog's result to 1 or 0. Nothing is replaced here: the caller acts on the returned
 * value.
 */
#include "DialogoConfermaRipristino.h"

#include "HelpViewer.h"
#include "IdShell.h"
#include "RigaPulsanti.h"
#include "Tooltips.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace orvane {

// Each count picks its own form, and only 1 is singular: 1 and 2 give "1 raccolta e 2
// valutazioni", 0 and 1 give "0 raccolte e 1 valutazione".
QString TestoContenuto(int raccolte, int valutazioni)
{
    const QString r =
        raccolte == 1 ? QStringLiteral("1 raccolta") : QStringLiteral("%1 raccolte").arg(raccolte);
    const QString v = valutazioni == 1 ? QStringLiteral("1 valutazione")
                                       : QStringLiteral("%1 valutazioni").arg(valutazioni);
    return r + QStringLiteral(" e ") + v;
}

QString TestoDomandaRipristino(const QString& fileBackup, int raccolte, int valutazioni,
                               const QString& copiaDatabase)
{
    // The three values go in with a single arg() call, which replaces all the markers in one pass.
    // With chained calls, a backup path containing "%2" would have that part replaced by the next
    // value.
    return QStringLiteral("Il database in uso sarà sostituito dal backup\n%1\n\nIl backup contiene %2.\n\n"
                          "Il database in uso sarà conservato come\n%3\n"
                          "(una copia conservata prima con questo nome sarà sostituita).\n\n"
                          "Ripristinare il backup?")
        .arg(QDir::toNativeSeparators(fileBackup), TestoContenuto(raccolte, valutazioni),
             QDir::toNativeSeparators(copiaDatabase));
}

DialogoConfermaRipristino::DialogoConfermaRipristino(QWidget* parent, const QString& testo) : QDialog(parent)
{
    setObjectName(QString::number(ids::DialogoRipristino));
    setWindowTitle(QStringLiteral("Ripristina da backup"));

    auto* icona = new QLabel(this);
    const int lato = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icona->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(lato, lato));
    icona->setAlignment(Qt::AlignTop);
    auto* domanda = new QLabel(testo, this);
    domanda->setObjectName(QString::number(ids::TestoRipristino));
    // The text holds file paths, so it is shown literally; left to detect the format, the label
    // could take characters in a name for markup.
    domanda->setTextFormat(Qt::PlainText);
    domanda->setTextInteractionFlags(Qt::TextSelectableByMouse);

    const RigaPulsanti pulsanti = CreaRigaPulsanti(this, {.idOk = ids::Ok,
                                                          .idGuida = ids::Guida,
                                                          .idAnnulla = ids::Annulla,
                                                          .testoOk = QStringLiteral("Ripristina"),
                                                          .invio = InvioSu::Annulla});
    connect(pulsanti.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(pulsanti.annulla, &QPushButton::clicked, this, &QDialog::reject);
    // Help opens with the dialog as its parent and sets no result, so the question stays open for
    // an answer.
    connect(pulsanti.guida, &QPushButton::clicked, this,
            [this] { ApriGuida(this, ids::ArgomentoRipristino); });

    auto* corpo = new QHBoxLayout;
    corpo->addWidget(icona);
    corpo->addSpacing(12);
    corpo->addWidget(domanda, 1);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->addLayout(corpo);
    disposizione->addSpacing(8);
    disposizione->addLayout(pulsanti.riga);

    // The texts below follow the order of these ids: first the one for Ok, then the one for
    // Annulla. A change to one list needs the same change in the other.
    const QList<int> idTooltip{ids::Ok, ids::Annulla};
    RegistraTooltip(
        this, idTooltip,
        TabellaTooltip(idTooltip, {QStringLiteral("Cliccare per sostituire il database in uso con il backup"),
                                   QStringLiteral("Cliccare per chiudere la finestra senza modificare il "
                                                  "database")}));
    // With the focus here, the space bar also presses Annulla rather than the button that replaces
    // the database.
    pulsanti.annulla->setFocus();
}

int DialogoRipristino(QWidget* finestra, const QString& fileBackup, int raccolte, int valutazioni,
                      const QString& copiaDatabase)
{
    DialogoConfermaRipristino dialogo(
        finestra, TestoDomandaRipristino(fileBackup, raccolte, valutazioni, copiaDatabase));
    // Esc and the window's close button end in reject(), just as Annulla does, so each of them
    // gives 0.
    return dialogo.exec() == QDialog::Accepted ? 1 : 0;
}

} // namespace orvane
