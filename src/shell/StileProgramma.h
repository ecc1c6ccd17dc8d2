#pragma once

#include <QProxyStyle>

namespace orvane {

// The program's style: the platform's own, save that the pictures of the extension
// buttons of menu bars and toolbars (the arrow shown when the bar is too narrow for its
// items) are read when such a button is first drawn. Every menu bar and toolbar makes that
// button as it is built, and the style reads its picture through the image plugins and the
// icon theme, for a button that a window of ordinary width never shows. What is drawn is
// the platform style's own picture.
class StileProgramma : public QProxyStyle
{
public:
    StileProgramma();

    QIcon standardIcon(StandardPixmap icona, const QStyleOption* opzione = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace orvane
