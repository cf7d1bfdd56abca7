#include "comparer/modes/source_seule.hpp"

#include <sys/stat.h>

#include <cstring>
#include <ostream>

#include "common/echec.hpp"
#include "comparer/classe/brouillon.hpp"
#include "comparer/classe/compilation.hpp"
#include "comparer/classe/solutions.hpp"
#include "comparer/modes/un_candidat.hpp"
#include "comparer/moteur/dossier_de_solution.hpp"
#include "comparer/statuts.hpp"
#include "comparer/texte/octets.hpp"
#include "comparer/texte/shell.hpp"

namespace comparer {

namespace {

// The source's language from its name: "c", "cpp", "py", or empty.
std::string suffixe(const std::string& chemin) {
    const auto point = chemin.rfind('.');
    if (point == std::string::npos || chemin.find('/', point) != std::string::npos)
        return {};
    const std::string s = chemin.substr(point + 1);
    return s == "c" || s == "cpp" || s == "py" ? s : std::string{};
}

// The program's name: the source's, without its folder and suffix.
std::string nomDuProgramme(const std::string& source) {
    const std::string nom = source.substr(source.rfind('/') + 1);
    return nom.substr(0, nom.rfind('.'));
}

// The source compiled in the sandbox when the trials may have one, else
// outside it: why the machine failed it, or nothing.
std::optional<std::string> compilerLaSource(std::vector<Compilation>& c,
                                            const Brouillon& brouillon, const Requete& o,
                                            bool (*arreter)()) {
    if (o.isolement == Isolement::aucun)
        return compiler(c, brouillon.chemin(), o, false, arreter);
    auto panne = compiler(c, brouillon.chemin(), o, true, arreter);
    if (panne && o.isolement == Isolement::automatique && !arreter())
        panne = compiler(c, brouillon.chemin(), o, false, arreter);
    return panne;
}

// What the compiler said, as the report of a source that does not compile.
void neCompilePas(const Requete& o, const Compilation& c, std::ostream& out) {
    out << NOM << " : " << o.modele->nom << " : " << citerDansUneLigne(c.source)
        << " ne compile pas :\n";
    for (std::size_t debut = 0; debut < c.lignes.size();) {
        const auto fin = c.lignes.find('\n', debut);
        out << "  "
            << lisibleDansUnePage(
                   c.lignes.substr(debut, fin == std::string::npos ? fin : fin - debut))
            << '\n';
        debut = fin == std::string::npos ? c.lignes.size() : fin + 1;
    }
}

int compilerPuisComparer(const Requete& o, const std::string& source, bool cpp,
                         const Terminal& terminal, std::ostream& out, std::ostream& err,
                         bool (*arreter)()) {
    Brouillon brouillon;
    if (brouillon.chemin().empty()) {
        return commun::echecDuSysteme(
            err, NOM,
            "dossier de compilation : " + std::string(std::strerror(brouillon.erreur())));
    }
    const std::string nom = nomDuProgramme(source);
    // The compiler gets the source by its full path, wherever it compiles;
    // its lines and the replay name it as it was given.
    std::vector<Compilation> c(1);
    c[0].source = reel(source);
    c[0].cpp = cpp;
    c[0].dossier = brouillon.chemin() + "/0";
    mkdir(c[0].dossier.c_str(), 0700);
    c[0].programme = c[0].dossier + "/" + nom;
    if (const auto panne = compilerLaSource(c, brouillon, o, arreter)) {
        if (arreter()) return STATUT_INTERROMPU;
        return commun::echecDuSysteme(err, NOM, *panne);
    }
    c[0].lignes = remplacer(c[0].lignes, c[0].source, source);
    c[0].source = source;
    if (!c[0].reussie) {
        neCompilePas(o, c[0], out);
        return STATUT_DIFFERENCE;
    }
    // Run in a copy of the source's folder, the program at its top, as
    // the replay makes it in the current folder.
    const DossierDeSolution dossier = copierLeDossier({"cc", source}, false);
    Travail t;
    t.modele = o.modele;
    t.copie = avecLeProgramme(dossier.copie, nom, c[0].programme);
    if (!t.copie) {
        return commun::echecDuSysteme(
            err, NOM,
            "programme compilé illisible : " + citerDansUneLigne(c[0].programme));
    }
    t.dossierMontre = dossier.montre;
    t.laisses = dossier.laisses;
    t.commande = {"./" + nom};
    t.rejeu = t.commande;
    t.preparation =
        compilationDuRejeu(commandeDeCompilation(c[0], nom), nom, t.programmeDuRejeu);
    return comparerLeTravail(o, t, terminal, out, err, arreter);
}

}  // namespace

std::optional<int> comparerUneSource(const Requete& o, const Terminal& terminal,
                                     std::ostream& out, std::ostream& err,
                                     bool (*arreter)()) {
    if (o.commande.size() != 1 || !estFichier(o.commande[0])) return {};
    const std::string langue = suffixe(o.commande[0]);
    if (langue.empty()) return {};
    if (langue == "py") {
        Requete enPython = o;
        enPython.commande = {o.python, o.commande[0]};
        return comparerUnCandidat(enPython, terminal, out, err, arreter);
    }
    return compilerPuisComparer(o, o.commande[0], langue == "cpp", terminal, out, err,
                                arreter);
}

}  // namespace comparer
