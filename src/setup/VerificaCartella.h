#pragma once

#include <QString>

class QWidget;

namespace orvane {

// True when the folder exists or was created after the user agreed; every refusal
// and failure has been shown in a box owned by `finestra`. Missing levels are
// created one by one, and the first that cannot be made is named in the error.
bool VerificaCartella(QWidget* finestra, const QString& percorso);

} // namespace orvane
