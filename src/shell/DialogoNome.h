#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

namespace orvane {

// The collection name dialog (133), used to create and to rename a collection. The
// field starts empty and takes at most 127 characters. Returns 1 with the typed name
// in `nome` when the user confirmed a non-empty name, 0 when cancelled.
int DialogoNomeRaccolta(QWidget* finestra, QString& nome);

inline constexpr int LunghezzaNomeRaccolta = 127;

class DialogoNome : public QDialog
{
    Q_OBJECT

public:
    explicit DialogoNome(QWidget* parent);

    QString nome() const { return m_nome; }

private:
    void conferma();

    QLineEdit* m_campo;
    QString m_nome;
};

} // namespace orvane
