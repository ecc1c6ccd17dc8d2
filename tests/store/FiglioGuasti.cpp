// The child of the fault-injection test: does the operations of a sequence on a database until
// it is killed, the disk is full or the file refuses to be written. After each operation that
// the store completed it writes one '.' to its output, so the parent knows how far it got; a
// failure ends the output with a line break and the texts the store reported, one a line.
//
//   orvane_test_figlio_guasti DATABASE MODE SEED FIRST
//   MODE: ciclo (the mixed sequence, until killed), pieno (new assessments only, the file
//   not allowed to grow), sola-lettura (one of each kind on a file this user cannot write)

#include "Raccolte.h"
#include "ScenarioGuasti.h"

#include <QByteArray>
#include <QString>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace orvane;
using namespace orvane::test::guasti;

namespace {

// Exit codes the parent tells apart.
constexpr int FinitaConGuasto = 2; // an operation failed and was reported
constexpr int ErroreInatteso = 3;  // something failed that should not have
constexpr int NessunGuasto = 4;    // the fault never showed
constexpr int NonFallita = 5;      // a write succeeded on a read-only file

void scrivi(const QByteArray& byte)
{
    // Unbuffered: what was written must be there when the parent kills this process.
    const char* p = byte.constData();
    qsizetype resto = byte.size();
    while (resto > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, p, size_t(resto));
        if (n <= 0)
            return;
        p += n;
        resto -= n;
    }
}

QList<Segnalazione> segnalazioni;

void segnalaFallimento()
{
    QByteArray testo = "\n";
    for (const Segnalazione& s : segnalazioni)
        testo += (s.titolo + QStringLiteral(": ") + s.testo).toUtf8().replace('\n', ' ') + '\n';
    scrivi(testo);
}

bool riduciPrivilegi()
{
    // Root writes any file whatever its mode; "nobody" cannot.
    if (::geteuid() != 0)
        return true;
    if (::setgid(65534) != 0 || ::setuid(65534) != 0 || ::geteuid() != 65534)
        return false;
    // A change of user makes the process undumpable, and the leak checker of a sanitizer build
    // then cannot inspect it at exit.
    ::prctl(PR_SET_DUMPABLE, 1);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "uso: %s DATABASE ciclo|pieno|sola-lettura SEME PRIMA\n", argv[0]);
        return ErroreInatteso;
    }
    const QString db = QString::fromLocal8Bit(argv[1]);
    const QByteArray modo = argv[2];
    const unsigned seme = unsigned(std::strtoul(argv[3], nullptr, 10));
    const int prima = std::atoi(argv[4]);
    const Segnalatore segnala = [](const Segnalazione& s) { segnalazioni.append(s); };

    if (modo == "sola-lettura" && !riduciPrivilegi()) {
        std::fprintf(stderr, "cannot drop root privileges\n");
        return ErroreInatteso;
    }
    if (modo == "pieno") {
        // The file may not grow by more than a page or two: a full disk for this process only.
        struct stat st;
        if (::stat(argv[1], &st) != 0)
            return ErroreInatteso;
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limite{rlim_t(st.st_size) + 8192, rlim_t(st.st_size) + 8192};
        if (::setrlimit(RLIMIT_FSIZE, &limite) != 0)
            return ErroreInatteso;
    }

    const ElencoVoci raccolte = ElencaRaccolte(segnala, db);
    if (raccolte.esito != 0 || raccolte.voci.size() != 1) {
        segnalaFallimento();
        return ErroreInatteso;
    }
    const int idRaccolta = raccolte.voci.front().id;
    std::map<int, int> ids;
    if (!IdPerGenerazione(segnala, db, idRaccolta, ids)) {
        segnalaFallimento();
        return ErroreInatteso;
    }
    std::set<int> presenti;
    for (const auto& [g, id] : ids)
        presenti.insert(g);

    if (modo == "sola-lettura") {
        // One of each kind; each must fail, be reported and leave the file as it was.
        int fallite = 0;
        const Operazione tentativi[] = {{Tipo::Nuova, 0, prima + 1},
                                        {Tipo::Modifica, *presenti.begin(), prima + 2},
                                        {Tipo::Elimina, *presenti.begin(), 0}};
        for (const Operazione& op : tentativi) {
            std::map<int, int> copia = ids;
            if (Esegui(segnala, db, idRaccolta, op, copia) != 0)
                ++fallite;
        }
        segnalaFallimento();
        return fallite == 3 ? FinitaConGuasto : NonFallita;
    }

    const bool soloNuove = modo == "pieno";
    for (int k = prima; k < prima + 100000; ++k) {
        const Operazione op = Scegli(seme, k, presenti, soloNuove);
        if (Esegui(segnala, db, idRaccolta, op, ids) != 0) {
            segnalaFallimento();
            return soloNuove ? FinitaConGuasto : ErroreInatteso;
        }
        presenti = Dopo(op, presenti);
        scrivi(".");
    }
    return NessunGuasto;
}
