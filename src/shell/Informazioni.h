#pragma once

#include <QString>

class QWidget;

namespace orvane {

// The text of the About box: the description, the maker and the copyright from the
// version record, the credit lines, the version and the question about the licence.
QString TestoInformazioni();

// The About box: the splash plays while the box is open; Yes opens the licence
// agreement viewer.
void MostraInformazioni(QWidget* finestraPrincipale);

} // namespace orvane
