#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace orvane {

// Where every test seam of the program answers for its state, so that the tests' main can fail
// a test that leaves a seam switched on or with scripted answers it did not use: the next test
// would run against the leftovers and pass or fail for the wrong reason. A seam enters itself
// the first time it is switched on; a program that never switches one on has nothing here.
namespace RegistroSeam {

struct Voce
{
    QString nome;                   // "MessageBoxSeam"
    std::function<QString()> resto; // what is left switched on or unused; empty when nothing is
    std::function<void()> spegni;   // back to the real behaviour, leftovers forgotten
};

// Enters a seam once; later calls with the same name change nothing.
void Registra(Voce voce);

// "nome: resto" of each seam that has something left, which is then switched off.
QStringList RestiESpegni();

} // namespace RegistroSeam

// The scope guard of a seam switched on without arguments: on for the life of the object, off
// again however the scope ends. Each seam names its own: `using Attivo = SeamAttivo<attiva,
// disattiva>;`.
template <void (*Attiva)(), void (*Disattiva)()>
class SeamAttivo
{
public:
    SeamAttivo() { Attiva(); }
    ~SeamAttivo() { Disattiva(); }
    SeamAttivo(const SeamAttivo&) = delete;
    SeamAttivo& operator=(const SeamAttivo&) = delete;
};

} // namespace orvane
