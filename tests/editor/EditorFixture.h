#pragma once

#include "AppContext.h"
#include "EditorPane.h"
#include "FileDialog.h"
#include "MessageBox.h"
#include "Modali.h"
#include "TestSupport.h"

#include <QApplication>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

// Readable QStrings in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace orvane::test {

// An editor pane set up as the main window sets it up, in a temporary program
// folder, with message boxes and file dialogs scripted through their seams.
class EditorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cartella.isValid());
        contesto.programFolder = cartella.path();
        contesto.documentsFolder = cartella.path();
        MessageBoxSeam::attiva();
        FileDialogSeam::attiva();
        finestra = std::make_unique<QMainWindow>();
        pane = new EditorPane(contesto, finestra.get());
        finestra->setCentralWidget(pane);
        pane->ImpostaEditor();
        barra = pane->CreaBarraStrumenti(finestra.get());
        finestra->addToolBar(barra);
        ASSERT_EQ(pane->InizializzaDocumento(), 0);
        finestra->resize(800, 600);
        stato = std::make_unique<QSignalSpy>(pane, &EditorPane::testoStatoCambiato);
    }

    void TearDown() override
    {
        stato.reset();
        finestra.reset();
        FileDialogSeam::disattiva();
        MessageBoxSeam::disattiva();
    }

    // Replaces the text, as typing it would (so the document counts as modified),
    // and selects [inizio, fine) of it.
    void testo(const QString& contenuto, int inizio = 0, int fine = -1)
    {
        pane->setPlainText(contenuto);
        pane->impostaModificato(true);
        seleziona(inizio, fine < 0 ? int(contenuto.size()) : fine);
    }

    void seleziona(int inizio, int fine)
    {
        QTextCursor cursore = pane->textCursor();
        cursore.setPosition(inizio);
        cursore.setPosition(fine, QTextCursor::KeepAnchor);
        pane->setTextCursor(cursore);
    }

    // The format of the character at `posizione`.
    QTextCharFormat formatoIn(int posizione) const
    {
        QTextCursor cursore(pane->document());
        cursore.setPosition(posizione + 1);
        return cursore.charFormat();
    }

    QString ultimoStato() const { return stato->isEmpty() ? QString() : stato->last().at(0).toString(); }

    ProgramFolder cartella;
    AppContext contesto;
    std::unique_ptr<QMainWindow> finestra;
    EditorPane* pane = nullptr;
    QToolBar* barra = nullptr;
    std::unique_ptr<QSignalSpy> stato;
};

} // namespace orvane::test
