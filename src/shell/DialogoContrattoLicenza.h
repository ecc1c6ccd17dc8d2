#pragma once

#include <QDialog>

class QWidget;

namespace orvane {

// The licence agreement viewer ("EULA"): eula.txt of the program folder, read-only,
// with the accepted choice shown and both choices locked. Returns 1 when closed with
// OK while the acceptance is selected, 0 otherwise.
int DialogoContratto(QWidget* finestra);

// The viewer itself, for callers that drive it (tests).
class DialogoContrattoLicenza : public QDialog
{
    Q_OBJECT

public:
    explicit DialogoContrattoLicenza(QWidget* parent);
};

} // namespace orvane
