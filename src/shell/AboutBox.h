#pragma once

#include <QDialog>
#include <QString>

class QWidget;

namespace orvane {

// The text of the About box: the description, the maker and the copyright from the
// version record, the credit lines, the version and the question about the licence.
QString TestoInformazioni();

// The About box: the splash plays while the box is open; Yes opens the licence
// agreement viewer.
void MostraInformazioni(QWidget* finestraPrincipale);

// The licence agreement viewer ("EULA"): eula.txt of the program folder, read-only,
// with the accepted choice shown and both choices locked. Returns 1 when closed with
// OK while the acceptance is selected, 0 otherwise.
int DialogoContratto(QWidget* proprietario);

// The viewer itself, for callers that drive it (tests).
class DialogoContrattoLicenza : public QDialog
{
    Q_OBJECT

public:
    explicit DialogoContrattoLicenza(QWidget* proprietario);
};

} // namespace orvane
