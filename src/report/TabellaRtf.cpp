/*
 * Emits RTF source for tables: a row definition, then one cell per border; neither function writes
 * the closing \row.
 */
#include "TabellaRtf.h"

namespace orvane {

QByteArray RigaTabellaRtf(std::initializer_list<int> bordi, bool intestazione)
{
    QByteArray rtf = "\\trowd\\trgaph85\\trleft0\\trqc\\trkeep";
    if (intestazione)
        rtf += "\\trhdr";
    rtf += '\n';
    for (const int bordo : bordi) {
        rtf += intestazione ? "\\clvertalc" : "\\clvertalt";
        rtf += "\\clbrdrt\\brdrs\\brdrw10\\brdrcf3\\clbrdrl\\brdrs\\brdrw10\\brdrcf3"
               "\\clbrdrb\\brdrs\\brdrw10\\brdrcf3\\clbrdrr\\brdrs\\brdrw10\\brdrcf3";
        if (intestazione)
            rtf += "\\clcbpat2";
        // \cellx closes the cell's definition, so its borders and shading must precede it.
        rtf += "\\cellx" + QByteArray::number(bordo);
    }
    rtf += '\n';
    return rtf;
}

QByteArray CellaRtf(const QByteArray& contenuto, bool centrata)
{
    // The space after \fs18 (9 pt) ends the control word; otherwise content starting with a digit
    // would change the size.
    return QByteArray("\\pard\\intbl\\sb40\\sa40") + (centrata ? "\\qc" : "\\ql") + "\\fs18 " + contenuto +
           "\\cell\n";
}

} // namespace orvane
