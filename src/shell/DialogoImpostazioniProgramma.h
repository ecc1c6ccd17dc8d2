#pragma once

#include <QDialog>

class QCheckBox;

namespace orvane {

// The Settings dialog (153): the one option Azzera of section OPZIONI in the
// settings file. Returns 1 on OK (the option written), 0 on Annulla (nothing written).
int DialogoImpostazioni(QWidget* finestra);

class DialogoImpostazioniProgramma : public QDialog
{
    Q_OBJECT

public:
    explicit DialogoImpostazioniProgramma(QWidget* parent);

private:
    void conferma();

    QCheckBox* m_azzera;
};

} // namespace orvane
