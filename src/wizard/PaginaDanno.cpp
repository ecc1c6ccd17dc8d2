/*
 * Builds the page that explains how damage and presumed contamination are rated. The constructor
 * stacks two blocks, each a bold heading with a button over a read-only text, and puts the painted
 * contamination scale beneath them. The buttons lead to apri, which hands a document from the
 * program folder to the desktop. The page takes no input, so it neither loads nor saves anything;
 * the record is just passed on to the base class.
 */
#include "PaginaDanno.h"

#include "Figura.h"
#include "IdWizard.h"

#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace orvane {

namespace {

// The parent owns the field, and the id becomes its objectName for lookup within the page. The
// minimum height is five lines plus the frame and 8 pixels: with a line spacing of 16 and a frame
// of 1 that gives 80 + 2 + 8 = 90.
QPlainTextEdit* TestoSolaLettura(int id, const QString& testo, QWidget* parent)
{
    auto* campo = new QPlainTextEdit(parent);
    campo->setObjectName(QString::number(id));
    campo->setReadOnly(true);
    campo->setPlainText(testo);
    campo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Long lines wrap at the field's width by default, so no sideways scrolling is needed.
    campo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control instead of being kept by the text field, so the page can be
    // walked through by keyboard.
    campo->setTabChangesFocus(true);
    // Room for the whole text at the usual width, so that it reads without scrolling.
    campo->setMinimumHeight(campo->fontMetrics().lineSpacing() * 5 + 2 * campo->frameWidth() + 8);
    return campo;
}

} // namespace

QString PaginaDanno::testoDanno()
{
    // Two blanks after "pericolosità", as the text always had.
    return QStringLiteral(
        "Per la quantificazione fare riferimento al gruppo di pericolosità  degli agenti biologici "
        "individuati "
        "come potenzialmente presenti nell'attività lavorativa svolta dalla mansione in esame (allegato XLVI "
        "del "
        "D. Lgs. 81/2008 e s.m.i.).\n"
        "Il valore da considerare è quello più alto tra i valori individuali di D associati ad ogni singolo "
        "agente biologico potenzialmente presente.");
}

// The last sentence refers to the table below, which is the scale the constructor places under
// this text; the two must stay in that order. The adjacent literals join into one string, and just
// the newline starts a new paragraph.
QString PaginaDanno::testoContaminazione()
{
    return QStringLiteral(
        "Il grado di contaminazione presunta esprime idealmente la carica microbica totale che si potrebbe "
        "rilevare\tsulla fonte di rischio.\n"
        "Valutare in base a dati bibliografici o all'esperienza lavorativa, secondo la classificazione "
        "riportata "
        "nella tabella sottostante.");
}

// The folder is copied into the page because it is needed later, when a button is clicked.
PaginaDanno::PaginaDanno(AssessmentData& record, const QString& cartellaProgramma, QWidget* parent)
    : PaginaWizard(
          {idwizard::PaginaDanno, QStringLiteral("Danno"), idwizard::GuidaDanno, idwizard::PaginaFonti},
          record, parent),
      m_cartella(cartellaProgramma)
{
    auto* colonna = new QVBoxLayout(this);
    // Adds one heading row and returns its button, so that the caller can connect it once the page
    // is laid out.
    const auto intestazione = [this, colonna](const QString& titolo, const QString& pulsante, int id) {
        auto* riga = new QHBoxLayout;
        auto* etichetta = new QLabel(titolo, this);
        QFont grassetto = etichetta->font();
        grassetto.setBold(true);
        etichetta->setFont(grassetto);
        auto* approfondimento = new QPushButton(pulsante, this);
        approfondimento->setObjectName(QString::number(id));
        // Inside a dialog a push button is auto-default, so Enter could open the document instead
        // of going to the wizard's own default button.
        approfondimento->setAutoDefault(false);
        riga->addWidget(etichetta, 1);
        riga->addWidget(approfondimento);
        colonna->addLayout(riga);
        return approfondimento;
    };

    QPushButton* danno = intestazione(QStringLiteral("D - Danno"), QStringLiteral("Approfondimento Danno"),
                                      idwizard::ApprofondimentoDanno);
    auto* testoD = TestoSolaLettura(idwizard::TestoDanno, testoDanno(), this);
    // Both texts have stretch 1 and the scale has 0, so spare height is shared by the texts.
    colonna->addWidget(testoD, 1);
    colonna->addSpacing(fontMetrics().height() / 2);
    QPushButton* contaminazione = intestazione(QStringLiteral("C - Contaminazione presunta"),
                                               QStringLiteral("Approfondimento Contaminazione"),
                                               idwizard::ApprofondimentoContaminazione);
    auto* testoC = TestoSolaLettura(idwizard::TestoContaminazione, testoContaminazione(), this);
    colonna->addWidget(testoC, 1);

    auto* scala = new Figura(Figura::Tipo::ScalaContaminazione, this);
    scala->setObjectName(QStringLiteral("ScalaContaminazione"));
    // The scale is painted, so it has no text of its own for a screen reader to read out.
    scala->setAccessibleName(QStringLiteral("Classificazione della contaminazione presunta"));
    colonna->addWidget(scala, 0, Qt::AlignHCenter);

    // The texts match the ids by position: the two fields first, then the two buttons.
    impostaTooltip(
        {idwizard::TestoDanno, idwizard::TestoContaminazione, idwizard::ApprofondimentoDanno,
         idwizard::ApprofondimentoContaminazione},
        {QStringLiteral("Visualizza una breve descrizione del Danno"),
         QStringLiteral("Visualizza una breve descrizione della Contaminazione"),
         QStringLiteral("Cliccare per visualizzare una descrizione più approfondita del Danno"),
         QStringLiteral("Cliccare per visualizzare una descrizione più approfondita della Contaminazione")});

    // With the page as context object, the connection ends when the page is destroyed, so the
    // lambda can't run on a dead page.
    connect(danno, &QPushButton::clicked, this, [this] { apri(QLatin1String(DocumentoConsigliDanno)); });
    connect(contaminazione, &QPushButton::clicked, this,
            [this] { apri(QLatin1String(DocumentoConsigliContaminazione)); });
}

// The name is joined to the program folder: with folder C:/App, ConsigliDanno.pdf becomes
// C:/App/ConsigliDanno.pdf. The result of openUrl is not used.
void PaginaDanno::apri(const QString& nomeFile) const
{
    // The desktop's viewer says what it says about a missing file; the page stays as it is.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QDir(m_cartella).filePath(nomeFile)));
}

} // namespace orvane
