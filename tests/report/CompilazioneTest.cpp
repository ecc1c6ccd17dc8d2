// One forward pass over a template of the test's own: what is replaced, what stays literal.

#include "CompilazioneReport.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace orvane;

namespace {

// The order of this list matters: names are looked for in this sequence.
const std::vector<Segnaposto> Tre{{"a", "1"}, {"b", "2"}, {"c", "3"}};

struct Esito
{
    bool riuscito;
    std::string testo;
    int richiesteElenco;
};

// Collects the output in memory. The callback always supplies the same agent list and counts its
// calls, so a test can see whether it was asked for at all.
Esito Compila(const QByteArray& modello, const std::vector<Segnaposto>& segnaposto = Tre)
{
    QByteArray uscita;
    QBuffer buffer(&uscita);
    buffer.open(QIODevice::WriteOnly);
    int richieste = 0;
    const bool ok = CompilaModello(
        modello, segnaposto,
        [&] {
            ++richieste;
            return QByteArray("{\\b agenti}");
        },
        buffer);
    return {ok, uscita.toStdString(), richieste};
}

TEST(CompilaModello, ReplacesInOrderAndCopiesEverythingElse)
{
    // Each name is searched from the end of the last replacement. In "[>b<][>a<][>c<]" a is found
    // in the second place, b is then sought after it and missed, and c follows: "[>b<][1][3]".
    const struct
    {
        const char* nome;
        const char* modello;
        const char* atteso;
    } casi[] = {
        {"all in order", "{\\rtf1 x>a<y>b<z>c<\\par}", "{\\rtf1 x1y2z3\\par}"},
        {"adjacent", ">a<>b<>c<", "123"},
        {"a missing one does not stop the later ones", "[>a<][>c<]", "[1][3]"},
        {"the first missing", "[>b<][>c<]", "[2][3]"},
        {"one before the previous replacement stays literal", "[>b<][>a<][>c<]", "[>b<][1][3]"},
        {"a repeat stays literal", "[>a<][>a<][>b<]", "[1][>a<][2]"},
        {"none", "{\\rtf1 nothing to fill}", "{\\rtf1 nothing to fill}"},
        {"names are whole and case-sensitive", "[>A<][> a<][>ab<][>a<]", "[>A<][> a<][>ab<][1]"},
        {"empty template", "", ""},
    };
    for (const auto& c : casi) {
        const Esito e = Compila(c.modello);
        EXPECT_TRUE(e.riuscito) << c.nome;
        EXPECT_EQ(e.testo, c.atteso) << c.nome;
    }
}

TEST(CompilaModello, EmptyValuesLeaveNothingAndBytesPassUnchanged)
{
    // The length is given because the template contains a zero byte, where a plain C string would
    // stop. The 11 bytes lose the two markers of 3 and gain the 4 of \'e8, which makes 9.
    QByteArray modello("\xe0>a<\x00\xff>b<\r\n", 11);
    const Esito e = Compila(modello, {{"a", ""}, {"b", "\\'e8"}});
    EXPECT_EQ(e.testo, std::string("\xe0\x00\xff\\'e8\r\n", 9));
}

TEST(CompilaModello, AsksForTheAgentListOnlyWhenItsPlaceholderIsThere)
{
    // The empty value given for ElencoAgenti is not used: the text comes from the callback.
    const std::vector<Segnaposto> s{{"a", "1"}, {"ElencoAgenti", ""}, {"b", "2"}};
    Esito e = Compila("[>a<][>ElencoAgenti<][>b<]", s);
    EXPECT_EQ(e.testo, "[1][{\\b agenti}][2]");
    EXPECT_EQ(e.richiesteElenco, 1);

    e = Compila("[>a<][>b<]", s);
    EXPECT_EQ(e.testo, "[1][2]");
    EXPECT_EQ(e.richiesteElenco, 0);
}

TEST(CompilaModello, ReportsAFailedWrite)
{
    QByteArray chiuso;
    QBuffer buffer(&chiuso);
    buffer.open(QIODevice::ReadOnly); // every write fails
    // The empty callback is never reached, since neither template names ElencoAgenti. The second
    // call shows that a failure while copying plain text is reported too.
    EXPECT_FALSE(CompilaModello(QByteArrayView(">a<"), Tre, {}, buffer));
    EXPECT_FALSE(CompilaModello(QByteArrayView("no placeholder"), Tre, {}, buffer));
}

} // namespace
