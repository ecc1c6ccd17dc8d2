// Formatting: the editor's settings, the toolbar, the Formato menus and the commands.
#include "EditorFixture.h"

#include "CharFormat.h"
#include "IdEditor.h"
#include "TextColours.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QTextBlock>
#include <QTextList>

#include <algorithm>

namespace orvane::test {
namespace {

using namespace editor;
using FormatTest = EditorFixture;

// A separator becomes "-", so one list comparison checks the items, their order and their grouping
// at once. The texts stay raw: the & of a mnemonic and the tab before a key name are part of what
// callers compare.
QStringList testiVoci(const QMenu* menu)
{
    QStringList testi;
    for (const QAction* azione : menu->actions())
        testi.append(azione->isSeparator() ? QStringLiteral("-") : azione->text());
    return testi;
}

// True when the icon draws at least a few opaque pixels at that size.
bool disegna(const QIcon& icona, int lato)
{
    const QImage immagine = icona.pixmap(QSize(lato, lato)).toImage().convertToFormat(QImage::Format_ARGB32);
    // QIcon may hand back a pixmap smaller than the one asked for, so a picture that exists only
    // in a smaller size stops here.
    if (immagine.width() < lato)
        return false;
    // Counts the pixels more than half opaque. At side 16 at least 17 of the 256 are needed, at
    // side 48 at least 49, so an empty or fully transparent picture fails.
    int opachi = 0;
    for (int y = 0; y < immagine.height(); ++y)
        for (int x = 0; x < immagine.width(); ++x)
            opachi += qAlpha(immagine.pixel(x, y)) > 128 ? 1 : 0;
    return opachi > lato; // more than a line's worth
}

// Searches by object name and not by title, so "Colore" finds the menu shown as "Co&lore". The
// result is null when no such child exists, which is why callers assert on it before use.
QMenu* sottomenu(QMenu* menu, const QString& nome)
{
    return menu->findChild<QMenu*>(nome);
}

// Checks the state the fixture's SetUp leaves behind, before any text or command. Other tests here
// build on these values, above all the 15-point size and word wrap being on.
TEST_F(FormatTest, EditorStartsInArial15OnPaleYellowWithTabStopsAndNoChanges)
{
    EXPECT_EQ(pane->document()->defaultFont().family(), QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(pane->document()->defaultFont().pointSizeF(), 15.0);
    EXPECT_DOUBLE_EQ(DimensionePunti(pane->currentCharFormat(), pane->document()), 15.0);
    // An empty optional means the text carries no colour of its own, which the menu shows as
    // Automatico.
    EXPECT_FALSE(Colore(pane->currentCharFormat()).has_value());
    EXPECT_EQ(pane->palette().color(QPalette::Base), QColor(250, 250, 195));
    EXPECT_FALSE(pane->modificato());

    const QList<QTextOption::Tab> tabulazioni = pane->document()->firstBlock().blockFormat().tabPositions();
    // Must stop the test when the count is wrong, since the loop below indexes eight entries.
    ASSERT_EQ(tabulazioni.size(), 8);
    // The first stop is at 0 and the last at 7000 twips, about 466.67 units. 1000 / 15 has no
    // exact binary value, hence a tolerance, which is in twips because the position is multiplied
    // back first.
    for (int i = 0; i < 8; ++i) // every 1000 twips, 15 twips to a document unit
        EXPECT_NEAR(tabulazioni.at(i).position * 15.0, i * 1000.0, 0.01) << i;

    EXPECT_TRUE(pane->WordWrapOn());
    EXPECT_EQ(pane->lineWrapMode(), QTextEdit::WidgetWidth);
    EXPECT_FALSE(pane->acceptDrops());
}

TEST_F(FormatTest, ToolbarHasItsButtonsInOrderWithTheirTooltipsAndPictures)
{
    // One expected toolbar entry. An id of 0 stands for a separator; its null tooltip is not read,
    // because the loop moves on before reaching it.
    struct Pulsante
    {
        int id;
        const char* tooltip;
        bool spuntabile;
    };
    // The order of the rows is the order on the toolbar. Ids are plain numbers here and not the
    // Cmd constants, so a button whose id changes fails the test even if its constant changed with
    // it.
    const QList<Pulsante> attesi = {
        {151, "Nuovo", false},
        {110, "Apri...", false},
        {101, "Salva", false},
        {103, "Stampa", false},
        {0, nullptr, false},
        {40027, "Taglia", false},
        {40025, "Copia", false},
        {40024, "Incolla", false},
        {0, nullptr, false},
        {32806, "Tipo di carattere", false},
        {32801, "Colore carattere", false},
        {0, nullptr, false},
        {32799, "Carattere grassetto  (CTRL+G)", true},
        {32800, "Carattere corsivo  (CTRL+I)", true},
        {32802, "Carattere sottolineato  (CTRL+S)", true},
        {0, nullptr, false},
        {32808, "Apice  (CTRL+U)", true},
        {32809, "Pedice  (CTRL+D)", true},
        {0, nullptr, false},
        {32803, "Allinea a sinistra", true},
        {32804, "Allinea al centro", true},
        {32805, "Allinea a destra", true},
        {32810, "A capo automatico", true},
        {0, nullptr, false},
        {32777, "Elenco puntato", true},
        {0, nullptr, false},
        {154, "Aiuto...", false},
        {104, "Informazioni...", false},
    };
    EXPECT_EQ(barra->objectName(), QStringLiteral("12"));
    const QList<QAction*> azioni = barra->actions();
    // Equal lengths are a precondition of the loop, which reads both lists with the same index.
    ASSERT_EQ(azioni.size(), attesi.size());
    for (int i = 0; i < azioni.size(); ++i) {
        SCOPED_TRACE(i);
        const Pulsante& atteso = attesi.at(i);
        QAction* azione = azioni.at(i);
        if (atteso.id == 0) {
            EXPECT_TRUE(azione->isSeparator());
            continue;
        }
        // An action's object name is its command id in decimal. The next check wants the very same
        // object from pane->azione(), so tests that read a button's state through the pane are
        // reading the one on the toolbar.
        EXPECT_EQ(azione->objectName(), QString::number(atteso.id));
        EXPECT_EQ(azione, pane->azione(atteso.id));
        EXPECT_EQ(azione->toolTip(), QString::fromUtf8(atteso.tooltip));
        EXPECT_EQ(azione->isCheckable(), atteso.spuntabile);
        EXPECT_TRUE(azione->isEnabled());
        EXPECT_TRUE(disegna(azione->icon(), 16));
        EXPECT_TRUE(disegna(azione->icon(), 48)) << "pictures must stay whole when scaled";
    }
    EXPECT_TRUE(pane->azione(CmdACapoAutomatico)->isChecked());
}

TEST_F(FormatTest, NonFormattingButtonsAskTheDispatcher)
{
    // The spy has to exist before the first trigger, as it records only what is emitted after it
    // is connected.
    QSignalSpy richieste(pane, &EditorPane::comandoRichiesto);
    for (int id : {151, 110, 101, 103, 40027, 40025, 40024, 154, 104})
        pane->azione(id)->trigger();
    QList<int> ids;
    for (const QList<QVariant>& r : richieste)
        ids.append(r.at(0).toInt());
    // Comparing whole lists catches a missing request, a doubled one and a wrong order alike.
    EXPECT_EQ(ids, (QList<int>{151, 110, 101, 103, 40027, 40025, 40024, 154, 104}));

    // A formatting button does its work itself and asks nobody.
    testo(QStringLiteral("abc"));
    pane->azione(CmdGrassetto)->trigger();
    EXPECT_TRUE(Grassetto(formatoIn(1)));
    // Still the nine requests from the loop above: bold has changed the text without adding a
    // tenth.
    EXPECT_EQ(richieste.size(), 9);
}

TEST_F(FormatTest, BoldItalicUnderlineGoOnAndOffAndTheButtonFollows)
{
    // One command with the test for its effect. The lambdas below capture nothing, so they convert
    // to this plain function pointer.
    struct Caso
    {
        int id;
        bool (*attivo)(const QTextCharFormat&);
    };
    const QList<Caso> casi = {
        {CmdGrassetto, [](const QTextCharFormat& f) { return Grassetto(f); }},
        {CmdCorsivo, [](const QTextCharFormat& f) { return f.fontItalic(); }},
        {CmdSottolineato, [](const QTextCharFormat& f) { return f.fontUnderline(); }},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.id);
        // "uno" occupies 0 to 2 and is selected; position 4 is the "d" of "due" and must stay
        // plain. setPlainText writes new text in the format at the cursor, so effects left on by
        // an earlier round carry into this one.
        testo(QStringLiteral("uno due"), 0, 3);
        pane->EseguiComandoFormato(caso.id);
        EXPECT_TRUE(caso.attivo(formatoIn(0)));
        EXPECT_TRUE(caso.attivo(formatoIn(2)));
        EXPECT_FALSE(caso.attivo(formatoIn(4))) << "outside the selection";
        EXPECT_TRUE(pane->azione(caso.id)->isChecked());
        EXPECT_EQ(DimensionePunti(formatoIn(0), pane->document()), 15.0) << "only the one effect changes";

        // The selection has not moved, so the same command now takes the effect off again. The
        // third call below puts it back, to give the two carets something to tell apart.
        pane->EseguiComandoFormato(caso.id);
        EXPECT_FALSE(caso.attivo(formatoIn(0)));
        EXPECT_FALSE(pane->azione(caso.id)->isChecked());

        // The button follows the selection, and the menu shows the button's state.
        pane->EseguiComandoFormato(caso.id);
        // An empty selection takes the format of the character before it, here the plain "d". The
        // later selection of "n" lies inside the formatted word.
        seleziona(5, 5);
        EXPECT_FALSE(pane->azione(caso.id)->isChecked());
        seleziona(1, 2);
        EXPECT_TRUE(pane->azione(caso.id)->isChecked());
    }
    // Created without a parent, so the unique_ptr is its sole owner. PreparaMenuFormato then
    // brings the check marks up to date with the current selection.
    std::unique_ptr<QMenu> menu(pane->CreaMenuFormato(nullptr));
    pane->PreparaMenuFormato(menu.get());
    const QList<QAction*> voci = menu->actions();
    const auto grassetto = std::find_if(
        voci.begin(), voci.end(), [](QAction* a) { return a->objectName() == QStringLiteral("32799"); });
    ASSERT_NE(grassetto, voci.end());
    // Bold is still on although testo() has replaced the text twice since its round, because the
    // new text took over the format at the cursor. A reset of the document between rounds would
    // make this fail.
    EXPECT_TRUE((*grassetto)->isChecked());
}

// Runs superscript and subscript as a chain on the "2" of "x2 y", with the "x" beside it as the
// untouched control.
TEST_F(FormatTest, SuperscriptAndSubscriptSizesAndOffsets)
{
    testo(QStringLiteral("x2 y"), 1, 2);
    ASSERT_EQ(DimensionePunti(formatoIn(1), pane->document()), 15.0);

    struct Passo
    {
        int id;
        double punti;
        double offset;
        bool apice;
        bool pedice;
    };
    // Each row starts from the format the row before it left, so the order matters. Switching off
    // does not restore the first size: 15 goes to 7.5 and then to 10. Raising the 10-point text
    // gives 7.5 again, the same size as from 15.
    const QList<Passo> passi = {
        {CmdApice, 7.5, 2.5, true, false},   // raised on 15 pt text
        {CmdApice, 10.0, 0.0, false, false}, // again: back on the base line at 10 pt
        {CmdApice, 7.5, 2.5, true, false},
        {CmdPedice, 7.5, -2.5, false, true}, // subscript on superscript lowers it
        {CmdPedice, 10.0, 0.0, false, false},
    };
    for (const Passo& passo : passi) {
        SCOPED_TRACE(passo.id);
        pane->EseguiComandoFormato(passo.id);
        EXPECT_DOUBLE_EQ(DimensionePunti(formatoIn(1), pane->document()), passo.punti);
        EXPECT_DOUBLE_EQ(OffsetVerticale(formatoIn(1), pane->document()), passo.offset);
        EXPECT_EQ(pane->azione(CmdApice)->isChecked(), passo.apice);
        EXPECT_EQ(pane->azione(CmdPedice)->isChecked(), passo.pedice);
        // The neighbouring "x" must keep its size and base line after each step.
        EXPECT_DOUBLE_EQ(DimensionePunti(formatoIn(0), pane->document()), 15.0);
        EXPECT_DOUBLE_EQ(OffsetVerticale(formatoIn(0), pane->document()), 0.0);
    }
}

TEST_F(FormatTest, ColoursAndTheMarkOfTheCurrentColour)
{
    std::unique_ptr<QMenu> menu(pane->CreaMenuFormato(nullptr));
    QMenu* colori = sottomenu(menu.get(), QStringLiteral("Colore"));
    ASSERT_NE(colori, nullptr);
    const QList<QAction*> voci = colori->actions();
    // Sixteen table colours at 0 to 15, then Automatico at 16. The indexes returned by segnato()
    // below rest on this layout.
    ASSERT_EQ(voci.size(), 17);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(voci.at(i)->text(), QString::fromUtf8(TextColours()[std::size_t(i)].etichetta));
    EXPECT_EQ(voci.at(16)->text(), QStringLiteral("Automatico"));
    // Refreshes the menu first, because the marks follow the selection only after
    // PreparaMenuFormato, and gives the first marked index or -1 for none. It uses the same action
    // pointers on each call, so the refresh has to update the items in place.
    auto segnato = [&] {
        pane->PreparaMenuFormato(menu.get());
        for (int i = 0; i < voci.size(); ++i)
            if (voci.at(i)->isChecked())
                return i;
        return -1;
    };

    testo(QStringLiteral("colore"), 0, 3);
    EXPECT_EQ(segnato(), 16) << "automatic colour";

    // The ids run in table order from 32782, so 32791 is index 9 and 32797 index 15.
    pane->EseguiComandoFormato(32791); // Rosso
    EXPECT_EQ(Colore(formatoIn(0)), std::optional<QColor>(QColor(255, 0, 0)));
    EXPECT_FALSE(Colore(formatoIn(4)).has_value());
    EXPECT_EQ(segnato(), 9);

    pane->EseguiComandoFormato(32797); // Bianco, the last one
    EXPECT_EQ(segnato(), 15);

    // A colour outside the table is marked as Automatico.
    QTextCharFormat altro;
    altro.setForeground(QColor(1, 2, 3));
    // textCursor() returns a copy, but it holds the same selection and edits the same document, so
    // the colour reaches the text without going through a command.
    pane->textCursor().mergeCharFormat(altro);
    EXPECT_EQ(segnato(), 16);

    pane->EseguiComandoFormato(CmdAutomatico);
    EXPECT_FALSE(Colore(formatoIn(0)).has_value());
    // Automatic means the brush property is gone from the format. Setting black instead would look
    // alike on screen but leave a colour of its own on the text.
    EXPECT_FALSE(formatoIn(0).hasProperty(QTextFormat::ForegroundBrush));

    // Each item has a swatch, and a ticked one for the checked state.
    for (QAction* voce : voci) {
        const QIcon icona = voce->icon();
        // The tick is part of the picture, so the On and Off pixmaps of one item must differ.
        EXPECT_NE(icona.pixmap(16, QIcon::Normal, QIcon::Off).toImage(),
                  icona.pixmap(16, QIcon::Normal, QIcon::On).toImage());
    }
}

// Checks the menu against values written out here, where the test above compares its labels with
// TextColours() itself. A changed entry in that table therefore shows up in this test.
TEST_F(FormatTest, EachColourItemHasItsIdLabelAndColourInTableOrder)
{
    struct Voce
    {
        int id;
        const char* etichetta;
        QRgb rgb;
    };
    const QList<Voce> attese = {
        {32782, "Nero", qRgb(0, 0, 0)},
        {32783, "Bordeaux", qRgb(128, 0, 0)},
        {32784, "Verde", qRgb(0, 255, 0)},
        {32785, "Verde oliva", qRgb(128, 128, 0)},
        {32786, "Blu scuro", qRgb(0, 0, 128)},
        {32787, "Viola", qRgb(64, 0, 128)},
        {32788, "Verde acqua", qRgb(64, 128, 128)},
        {32789, "Grigio", qRgb(128, 128, 128)},
        {32790, "Grigio chiaro", qRgb(192, 192, 192)},
        {32791, "Rosso", qRgb(255, 0, 0)},
        {32792, "Verde limone", qRgb(128, 255, 0)},
        {32793, "Giallo", qRgb(255, 255, 0)},
        {32794, "Blu", qRgb(0, 0, 255)},
        {32795, "Fucsia", qRgb(255, 0, 128)},
        {32796, "Azzurro", qRgb(0, 128, 255)},
        {32797, "Bianco", qRgb(255, 255, 255)},
    };
    std::unique_ptr<QMenu> menu(pane->CreaMenuFormato(nullptr));
    QMenu* colori = sottomenu(menu.get(), QStringLiteral("Colore"));
    ASSERT_NE(colori, nullptr);
    const QList<QAction*> voci = colori->actions();
    // The extra item is Automatico, which has no row in the table and is checked apart, at index
    // 16.
    ASSERT_EQ(voci.size(), attese.size() + 1);
    EXPECT_EQ(voci.at(16)->objectName(), QStringLiteral("32798"));
    EXPECT_EQ(voci.at(16)->text(), QStringLiteral("Automatico"));

    for (int i = 0; i < attese.size(); ++i) {
        const Voce& attesa = attese.at(i);
        SCOPED_TRACE(attesa.etichetta);
        EXPECT_EQ(voci.at(i)->objectName(), QString::number(attesa.id));
        EXPECT_EQ(voci.at(i)->text(), QString::fromUtf8(attesa.etichetta));

        // The item colours the selection and is then the one marked.
        ASSERT_EQ(pane->AzzeraDocumento(), 0);
        testo(QStringLiteral("colore"), 0, 3);
        voci.at(i)->trigger();
        const std::optional<QColor> colore = Colore(formatoIn(1));
        // Has to be an ASSERT: the next line dereferences the optional, which is undefined when it
        // is empty.
        ASSERT_TRUE(colore.has_value());
        EXPECT_EQ(colore->rgb(), attesa.rgb);
        EXPECT_FALSE(Colore(formatoIn(4)).has_value()) << "outside the selection";
        pane->PreparaMenuFormato(menu.get());
        EXPECT_TRUE(voci.at(i)->isChecked());
    }
}

TEST_F(FormatTest, AlignmentWordWrapAndTheAlignmentButtons)
{
    // "primo" starts at 0, "secondo" at 6 and "terzo" at 14. The selection covers only part of the
    // first two, yet alignment must apply to both whole paragraphs and leave the third alone.
    testo(QStringLiteral("primo\nsecondo\nterzo"), 2, 9); // the first two paragraphs
    pane->EseguiComandoFormato(CmdAllineaCentro);
    EXPECT_EQ(pane->document()->findBlockByNumber(0).blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(pane->document()->findBlockByNumber(1).blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_NE(pane->document()->findBlockByNumber(2).blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_TRUE(pane->azione(CmdAllineaCentro)->isChecked());
    EXPECT_FALSE(pane->azione(CmdAllineaSinistra)->isChecked());

    // Justified shows as right-aligned.
    QTextBlockFormat giustificato;
    giustificato.setAlignment(Qt::AlignJustify);
    // A separate cursor changes the third paragraph while the pane's selection stays in the first
    // two. Moving the caret to 16, inside "terzo", is what makes the toolbar read it.
    QTextCursor(pane->document()->findBlockByNumber(2)).mergeBlockFormat(giustificato);
    seleziona(16, 16);
    EXPECT_TRUE(pane->azione(CmdAllineaDestra)->isChecked());
    seleziona(0, 0);
    EXPECT_TRUE(pane->azione(CmdAllineaCentro)->isChecked());

    // Word wrap off: no wrapping, the alignment buttons are off, their menu items work.
    pane->EseguiComandoFormato(CmdACapoAutomatico);
    EXPECT_FALSE(pane->WordWrapOn());
    EXPECT_EQ(pane->lineWrapMode(), QTextEdit::NoWrap);
    EXPECT_FALSE(pane->azione(CmdACapoAutomatico)->isChecked());
    // The toolbar button and the menu item for one id are two different actions with their own
    // enabled state, so disabling the button must not reach the item.
    for (int id : {CmdAllineaSinistra, CmdAllineaCentro, CmdAllineaDestra}) {
        EXPECT_FALSE(pane->azione(id)->isEnabled());
        EXPECT_TRUE(pane->azioneMenu(id)->isEnabled());
    }
    std::unique_ptr<QMenu> menu(pane->CreaMenuFormato(nullptr));
    pane->PreparaMenuFormato(menu.get());
    QMenu* paragrafo = sottomenu(menu.get(), QStringLiteral("Paragrafo"));
    ASSERT_NE(paragrafo, nullptr);
    EXPECT_EQ(testiVoci(paragrafo), (QStringList{QStringLiteral("&Sinistra"), QStringLiteral("&Centrato"),
                                                 QStringLiteral("&Destra")}));
    // The caret is at 0, in the centred first paragraph, so index 1 is the one marked. The mark is
    // copied even though the button is disabled.
    EXPECT_TRUE(paragrafo->actions().at(1)->isChecked()) << "the menu copies the button's check";
    // Right alignment works with word wrap off, and the disabled button still changes its check to
    // match.
    paragrafo->actions().at(2)->trigger();
    EXPECT_EQ(pane->document()->findBlockByNumber(0).blockFormat().alignment(), Qt::AlignRight);
    EXPECT_TRUE(pane->azione(CmdAllineaDestra)->isChecked());

    pane->EseguiComandoFormato(CmdACapoAutomatico);
    EXPECT_EQ(pane->lineWrapMode(), QTextEdit::WidgetWidth);
    EXPECT_TRUE(pane->azione(CmdAllineaSinistra)->isEnabled());
}

TEST_F(FormatTest, BulletsGoOnAndOffForTheSelectedParagraphs)
{
    // The selection ends at 3, just after "b"; "c" is at 4. Two paragraphs are covered and the
    // third must get no bullet.
    testo(QStringLiteral("a\nb\nc"), 0, 3);
    pane->EseguiComandoFormato(CmdElencoPuntato);
    const QTextBlock primo = pane->document()->findBlockByNumber(0);
    ASSERT_NE(primo.textList(), nullptr);
    EXPECT_EQ(primo.textList()->format().style(), QTextListFormat::ListDisc);
    // Comparing the pointers proves that both paragraphs belong to one list, not to two lists of
    // one item.
    EXPECT_EQ(pane->document()->findBlockByNumber(1).textList(), primo.textList());
    EXPECT_EQ(pane->document()->findBlockByNumber(2).textList(), nullptr);
    EXPECT_TRUE(pane->azione(CmdElencoPuntato)->isChecked());

    pane->EseguiComandoFormato(CmdElencoPuntato);
    // The blocks are looked up again, and the list pointer from above is not reused, since a
    // QTextList goes away with its last item.
    EXPECT_EQ(pane->document()->findBlockByNumber(0).textList(), nullptr);
    EXPECT_EQ(pane->document()->findBlockByNumber(1).textList(), nullptr);
    EXPECT_FALSE(pane->azione(CmdElencoPuntato)->isChecked());
    // Bullets live in the block's list format, so adding and removing them leaves the characters
    // as they were.
    EXPECT_EQ(pane->toPlainText(), QStringLiteral("a\nb\nc"));
}

// The effects pile up on the one selection "abc", and Ctrl+D has to replace the raised position
// that Ctrl+U gave. Here Ctrl+S underlines and does not save.
TEST_F(FormatTest, TheKeysTheLabelsNameApplyTheirFormat)
{
    testo(QStringLiteral("abc def"), 0, 3);
    QTest::keyClick(pane, Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(Grassetto(formatoIn(0)));
    QTest::keyClick(pane, Qt::Key_I, Qt::ControlModifier);
    EXPECT_TRUE(formatoIn(0).fontItalic());
    QTest::keyClick(pane, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(formatoIn(0).fontUnderline());
    QTest::keyClick(pane, Qt::Key_U, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(OffsetVerticale(formatoIn(0), pane->document()), 2.5);
    QTest::keyClick(pane, Qt::Key_D, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(OffsetVerticale(formatoIn(0), pane->document()), -2.5);
    // The selection is still active, so a key that got through as typed text would have replaced
    // "abc".
    EXPECT_EQ(pane->toPlainText(), QStringLiteral("abc def")) << "no key may edit the text";
}

// Gives each stretch of text one effect, writes it as RTF and reads it back, so that a loss in
// either direction shows.
TEST_F(FormatTest, WhatTheCommandsSetSurvivesSavingAndOpening)
{
    // Positions: "grassetto" from 0, "apice" from 10, "rosso" from 16, "puntato" from 22,
    // "centrato" from 30. The two paragraph commands need only a caret inside their paragraph, at
    // 23 and 32.
    testo(QStringLiteral("grassetto apice rosso\npuntato\ncentrato"), 0, 9);
    pane->EseguiComandoFormato(CmdGrassetto);
    seleziona(10, 15);
    pane->EseguiComandoFormato(CmdApice);
    seleziona(16, 21);
    pane->EseguiComandoFormato(32791); // Rosso
    seleziona(23, 23);
    pane->EseguiComandoFormato(CmdElencoPuntato);
    seleziona(32, 32);
    pane->EseguiComandoFormato(CmdAllineaCentro);

    const QString path = cartella.file(QStringLiteral("formati.rtf"));
    ASSERT_TRUE(pane->ScriviFileRtf(path));
    // Starts a new document between writing and reading, so the checks below look at what was
    // loaded from the file.
    pane->NuovoDocumento();
    ASSERT_TRUE(pane->CaricaFileRtf(path));

    EXPECT_EQ(pane->toPlainText(), QStringLiteral("grassetto apice rosso\npuntato\ncentrato"));
    EXPECT_TRUE(Grassetto(formatoIn(0)));
    EXPECT_FALSE(Grassetto(formatoIn(10)));
    // RTF counts font sizes and raised positions in half points, so 7.5 is stored as 15 and 2.5 as
    // 5, with nothing lost to rounding.
    EXPECT_DOUBLE_EQ(DimensionePunti(formatoIn(11), pane->document()), 7.5);
    EXPECT_DOUBLE_EQ(OffsetVerticale(formatoIn(11), pane->document()), 2.5);
    EXPECT_DOUBLE_EQ(DimensionePunti(formatoIn(0), pane->document()), 15.0);
    EXPECT_EQ(Colore(formatoIn(17)), std::optional<QColor>(QColor(255, 0, 0)));
    EXPECT_FALSE(Colore(formatoIn(0)).has_value());
    EXPECT_EQ(Famiglia(formatoIn(0), pane->document()), QStringLiteral("Arial"));
    const QTextBlock puntato = pane->document()->findBlockByNumber(1);
    ASSERT_NE(puntato.textList(), nullptr);
    EXPECT_EQ(puntato.textList()->format().style(), QTextListFormat::ListDisc);
    // The mask keeps just the horizontal flags, so a vertical flag set by the reader does not
    // upset the comparison.
    EXPECT_EQ(pane->document()->findBlockByNumber(2).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);

    // The toolbar reads the opened document as it read the typed one.
    seleziona(11, 12);
    EXPECT_TRUE(pane->azione(CmdApice)->isChecked());
    seleziona(33, 33);
    EXPECT_TRUE(pane->azione(CmdAllineaCentro)->isChecked());
}

TEST_F(FormatTest, FormatoMenusHoldTheirItemsInOrder)
{
    // The space and the tab before a key name are part of the item's text; QMenu draws what
    // follows the tab in the shortcut column.
    const QStringList principale = {
        QStringLiteral("C&arattere..."),
        QStringLiteral("Co&lore"),
        QStringLiteral("-"),
        QStringLiteral("&Grassetto \tCTRL+G"),
        QStringLiteral("&Corsivo \tCTRL+I"),
        QStringLiteral("&Sottolineato \tCTRL+S"),
        QStringLiteral("-"),
        QStringLiteral("Ap&ice \tCTRL+U"),
        QStringLiteral("Pe&dice \tCTRL+D"),
        QStringLiteral("-"),
        QStringLiteral("Paragra&fo"),
        QStringLiteral("A capo a&utomatico"),
        QStringLiteral("-"),
        QStringLiteral("&Elenco puntato"),
    };
    std::unique_ptr<QMenu> menu(pane->CreaMenuFormato(nullptr));
    EXPECT_EQ(menu->title(), QStringLiteral("&Formato"));
    EXPECT_EQ(testiVoci(menu.get()), principale);

    // The popup is the Formato menu with the clipboard items and a separator put in front, so a
    // change to the list above applies to both.
    const QStringList popup =
        QStringList{QStringLiteral("&Taglia \tSHIFT+CANC"), QStringLiteral("&Copia \tCTRL+INS"),
                    QStringLiteral("&Incolla \tSHIFT+INS"), QStringLiteral("-")} +
        principale;
    // F8 and the right button's release open the popup; the editor still gets the key.
    for (int via = 0; via < 2; ++via) {
        SCOPED_TRACE(via);
        // Fresh for each round: if the popup does not open, the list stays empty and the
        // comparison fails instead of passing on the previous round's items.
        QStringList visto;
        // Has to be armed before the key or click, since visto is compared as soon as that call
        // returns. The callback reads the items and closes the popup itself.
        AlProssimoModale<QMenu>([&visto](QWidget* aperto) {
            if (auto* m = qobject_cast<QMenu*>(aperto))
                visto = testiVoci(m);
            aperto->close();
        });
        if (via == 0)
            QTest::keyClick(pane, Qt::Key_F8);
        else
            QTest::mouseClick(pane->viewport(), Qt::RightButton);
        EXPECT_EQ(visto, popup);
    }
}

TEST_F(FormatTest, FontDialogChangesOnlyWhatTheUserChose)
{
    // Two faces in the selection: making it bold must not make it one face.
    testo(QStringLiteral("Arial Serif"), 0, 11);
    QTextCharFormat serif;
    ImpostaFamiglia(serif, QStringLiteral("DejaVu Serif"));
    QTextCursor parte(pane->document());
    // "Serif" is 6 to 10. Changing its face through a second cursor keeps the pane's own selection
    // on all eleven characters, which the colour command and the dialog then act on.
    parte.setPosition(6);
    parte.setPosition(11, QTextCursor::KeepAnchor);
    parte.mergeCharFormat(serif);
    pane->EseguiComandoFormato(32794); // Blu, all over

    bool aperto = false;
    // Starts as "?" because the expected answer is an empty string: a callback that did not run,
    // or did not find its boxes, cannot pass for a dialog that shows no face.
    QString famigliaMostrata = QStringLiteral("?");
    AlProssimoModale([&](QWidget* dialogo) {
        auto* finestra = qobject_cast<QDialog*>(dialogo);
        auto* famiglia = dialogo->findChild<QComboBox*>(QStringLiteral("Famiglia"));
        auto* stile = dialogo->findChild<QComboBox*>(QStringLiteral("Stile"));
        aperto = finestra && famiglia && stile && dialogo->windowTitle() == QStringLiteral("Carattere");
        // Closes the wrong or incomplete window so that the command can return; the ASSERT after
        // it then reports the failure.
        if (!aperto) {
            dialogo->close();
            return;
        }
        famigliaMostrata = famiglia->currentText();
        // findText gives -1 when there is no such entry, which selects nothing; the checks for
        // bold below would then fail.
        stile->setCurrentIndex(stile->findText(QStringLiteral("Grassetto")));
        finestra->accept();
    });
    pane->EseguiComandoFormato(CmdCarattere);

    ASSERT_TRUE(aperto);
    EXPECT_TRUE(famigliaMostrata.isEmpty()) << "a mixed selection shows no face";
    EXPECT_TRUE(Grassetto(formatoIn(0)));
    EXPECT_TRUE(Grassetto(formatoIn(8)));
    // Only the style was touched in the dialog, so the two faces, the blue and the size must come
    // through as they were.
    EXPECT_EQ(Famiglia(formatoIn(0), pane->document()), QStringLiteral("Arial"));
    EXPECT_EQ(Famiglia(formatoIn(8), pane->document()), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(Colore(formatoIn(0)), std::optional<QColor>(QColor(0, 0, 255)));
    EXPECT_DOUBLE_EQ(DimensionePunti(formatoIn(0), pane->document()), 15.0);
    EXPECT_TRUE(pane->azione(CmdGrassetto)->isChecked());
}

TEST_F(FormatTest, FontDialogShowsTheSelectionAndWritesBackHalfPointSizes)
{
    testo(QStringLiteral("testo"), 0, 5);
    pane->EseguiComandoFormato(CmdApice); // 7.5 pt
    QString dimensioneMostrata;
    QString famigliaMostrata;
    AlProssimoModale([&](QWidget* dialogo) {
        auto* dimensione = dialogo->findChild<QComboBox*>(QStringLiteral("Dimensione"));
        auto* famiglia = dialogo->findChild<QComboBox*>(QStringLiteral("Famiglia"));
        auto* colore = dialogo->findChild<QComboBox*>(QStringLiteral("Colore"));
        // Reads what the dialog shows before changing it. If a box is missing the strings stay
        // empty and the comparisons after the command fail.
        if (dimensione && famiglia && colore) {
            dimensioneMostrata = dimensione->currentText();
            famigliaMostrata = famiglia->currentText();
            // Sizes are shown and typed with a decimal comma: 7.5 appears as "7,5", and "12,5"
            // must come back as 12.5.
            dimensione->setEditText(QStringLiteral("12,5"));
            colore->setCurrentIndex(9); // Rosso
        }
        // Stands outside the check above so that the dialog closes even when a box was not found.
        if (auto* finestra = qobject_cast<QDialog*>(dialogo))
            finestra->accept();
    });
    pane->EseguiComandoFormato(CmdCarattere);
    EXPECT_EQ(dimensioneMostrata, QStringLiteral("7,5"));
    EXPECT_EQ(famigliaMostrata, QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(DimensionePunti(formatoIn(0), pane->document()), 12.5);
    EXPECT_EQ(Colore(formatoIn(4)), std::optional<QColor>(QColor(255, 0, 0)));
    EXPECT_FALSE(Grassetto(formatoIn(0)));

    // Cancelling changes nothing.
    AlProssimoModale([](QWidget* dialogo) {
        if (auto* stile = dialogo->findChild<QComboBox*>(QStringLiteral("Stile")))
            stile->setCurrentIndex(stile->findText(QStringLiteral("Corsivo")));
        // The style was changed to Corsivo before this, so rejecting must throw away a real
        // pending choice and leave the 12.5 points of the previous run.
        if (auto* finestra = qobject_cast<QDialog*>(dialogo))
            finestra->reject();
    });
    pane->EseguiComandoFormato(CmdCarattere);
    EXPECT_FALSE(formatoIn(0).fontItalic());
    EXPECT_DOUBLE_EQ(DimensionePunti(formatoIn(0), pane->document()), 12.5);
}

} // namespace
} // namespace orvane::test
