#pragma once

#include "RegistroSeam.h"

#include <QList>
#include <QPointer>
#include <QUrl>
#include <QWidget>

class QHelpEngine;
class QKeyEvent;
class QTabWidget;
class QTextBrowser;

namespace orvane {

// The program's help: a Qt Help collection (orvane.qhc with orvane.qch beside it)
// whose pages carry the topic numbers as keyword ids. The viewer shows contents,
// index and full-text search beside the page.
class HelpViewer : public QWidget
{
    Q_OBJECT

public:
    // `parent` owns the viewer window, so it stays usable above a modal dialog
    // that opened it and goes away with that dialog.
    HelpViewer(const QString& fileGuida, QWidget* parent);
    ~HelpViewer() override;

    // Shows the page of topic number `argomento`; false, leaving the page as it was,
    // when the help file is missing or has no such topic.
    bool apriArgomento(int argomento);
    QUrl paginaCorrente() const;
    bool guidaDisponibile() const { return m_disponibile; }
    QString fileGuida() const { return m_file; }

    // The viewer open at the moment, or none.
    static HelpViewer* corrente();

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void seguiLink(const QUrl& link);
    void mostraMancante(const QString& fileGuida);
    void avviaIndicizzazione();

    QString m_file;
    QHelpEngine* m_motore = nullptr;
    QTextBrowser* m_pagina = nullptr;
    QTabWidget* m_schede = nullptr;
    bool m_disponibile = false;
    bool m_indicizzato = false;
};

// Opens the help file `AppContext.helpPath` at a topic number, in a viewer owned by
// `finestra`; an open viewer of the same owner is reused. The program adds no
// message of its own when the help cannot be opened: the viewer says so.
void ApriGuida(QWidget* finestra, int argomento);
void ApriGuida(QWidget* finestra, const QString& fileGuida, int argomento);

// True for the links of a help page that leave the help: web pages and mail
// (http, https, mailto) open on the desktop, every other link in the viewer.
bool LinkPerIlDesktop(const QUrl& link);

// Test seam: while active no viewer opens and no link goes to the desktop; every
// request is recorded.
namespace GuidaSeam {
void attiva();
void disattiva();
QList<int> argomentiRichiesti();
QList<QUrl> linkAlDesktop();

// Switched on for the life of the object, off again however the scope ends.
using Attivo = SeamAttivo<attiva, disattiva>;
} // namespace GuidaSeam

} // namespace orvane
