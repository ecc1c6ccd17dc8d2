#include "AdattaLarghezza.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <vector>

namespace orvane::editor {

namespace {

// What of a table's width does not grow with its columns.
qreal larghezzaFissa(const QTextTableFormat& f, int colonne)
{
    return 2 * f.border() + (colonne + 1) * f.cellSpacing();
}

// The width the table asks for: its margins and its fixed columns. Columns of no
// fixed width take what is left and ask for nothing.
qreal larghezzaRichiesta(const QTextTable& tabella)
{
    const QTextTableFormat f = tabella.format();
    qreal colonne = 0;
    for (const QTextLength& l : f.columnWidthConstraints()) {
        if (l.type() == QTextLength::FixedLength)
            colonne += l.rawValue();
    }
    qreal w = colonne + larghezzaFissa(f, tabella.columns());
    if (f.width().type() == QTextLength::FixedLength)
        w = std::max(w, f.width().rawValue());
    return w + f.leftMargin() + f.rightMargin();
}

void scalaColonne(QTextTable& tabella, qreal k)
{
    QTextTableFormat f = tabella.format();
    QList<QTextLength> colonne = f.columnWidthConstraints();
    for (QTextLength& l : colonne) {
        if (l.type() == QTextLength::FixedLength)
            l = QTextLength(QTextLength::FixedLength, l.rawValue() * k);
    }
    f.setColumnWidthConstraints(colonne);
    if (f.width().type() == QTextLength::FixedLength)
        f.setWidth(QTextLength(QTextLength::FixedLength, f.width().rawValue() * k));
    f.setLeftMargin(f.leftMargin() * k);
    f.setRightMargin(f.rightMargin() * k);
    tabella.setFormat(f);
    // Tables inside the cells go with the columns that hold them.
    for (QTextFrame* figlio : tabella.childFrames()) {
        if (auto* interna = qobject_cast<QTextTable*>(figlio))
            scalaColonne(*interna, k);
    }
}

struct Immagine
{
    int posizione;
    QTextImageFormat formato;
};

// The pictures between two positions, found before any is changed: a changed
// format splits and merges the fragments.
std::vector<Immagine> immagini(QTextDocument& documento, int da, int a)
{
    std::vector<Immagine> trovate;
    for (QTextBlock b = documento.findBlock(da); b.isValid() && b.position() <= a; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frammento = it.fragment();
            if (!frammento.isValid() || !frammento.charFormat().isImageFormat())
                continue;
            for (int i = 0; i < frammento.length(); ++i) {
                const int p = frammento.position() + i;
                if (p >= da && p < a)
                    trovate.push_back({p, frammento.charFormat().toImageFormat()});
            }
        }
    }
    return trovate;
}

void impostaImmagine(QTextDocument& documento, const Immagine& immagine)
{
    QTextCursor c(&documento);
    c.setPosition(immagine.posizione);
    c.setPosition(immagine.posizione + 1, QTextCursor::KeepAnchor);
    c.setCharFormat(immagine.formato);
}

void scala(QTextImageFormat& f, qreal k)
{
    if (f.width() > 0)
        f.setWidth(f.width() * k);
    if (f.height() > 0)
        f.setHeight(f.height() * k);
}

// The tables of a frame that is no table (the document, a plain frame), each
// narrowed on its own to the width.
void adattaTabelle(QTextDocument& documento, QTextFrame& cornice, qreal larghezza)
{
    for (QTextFrame* figlio : cornice.childFrames()) {
        auto* tabella = qobject_cast<QTextTable*>(figlio);
        if (!tabella) {
            adattaTabelle(documento, *figlio, larghezza);
            continue;
        }
        const qreal richiesta = larghezzaRichiesta(*tabella);
        if (richiesta <= larghezza + 0.5)
            continue;
        const qreal fissa = larghezzaFissa(tabella->format(), tabella->columns());
        const qreal k = std::max(0.01, (larghezza - fissa) / (richiesta - fissa));
        scalaColonne(*tabella, k);
        for (Immagine& immagine : immagini(documento, tabella->firstPosition(), tabella->lastPosition())) {
            scala(immagine.formato, k);
            impostaImmagine(documento, immagine);
        }
    }
}

} // namespace

void AdattaAllaLarghezza(QTextDocument& documento, qreal larghezza)
{
    if (larghezza <= 0)
        return;
    QTextOption opzioni = documento.defaultTextOption();
    opzioni.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    documento.setDefaultTextOption(opzioni);

    adattaTabelle(documento, *documento.rootFrame(), larghezza);

    // Pictures outside tables: no wider than a line.
    for (Immagine& immagine : immagini(documento, 0, documento.characterCount())) {
        QTextCursor c(&documento);
        c.setPosition(immagine.posizione);
        if (c.currentTable() || immagine.formato.width() <= larghezza + 0.5)
            continue;
        scala(immagine.formato, larghezza / immagine.formato.width());
        impostaImmagine(documento, immagine);
    }
}

} // namespace orvane::editor
