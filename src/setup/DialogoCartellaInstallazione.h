#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

namespace orvane {

// The folder dialog (109): the folder to install into, with a chooser; it proposes the
// installed folder, if any. OK accepts the folder once VerificaCartella does, after
// asking when it would replace an installation elsewhere; Annulla and Escape ask before
// giving up; F1 explains the choice.
class DialogoCartellaInstallazione : public QDialog
{
    Q_OBJECT

public:
    explicit DialogoCartellaInstallazione(QWidget* parent);

    QString cartella() const { return m_scelta; }

    void reject() override;

private:
    void conferma();
    void cambia();
    void guida();

    QLineEdit* m_campo;
    QString m_scelta;
};

// 1 with the chosen folder (at most 259 characters) in `risultato`, 0 when the user
// gave up.
int DialogoCartella(QWidget* finestra, QString& risultato);

} // namespace orvane
