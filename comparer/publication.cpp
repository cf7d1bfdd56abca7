#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ostream>

#include "common/echec.hpp"
#include "common/flux_systeme.hpp"
#include "comparer/comparer.hpp"
#include "comparer/sorties.hpp"

namespace comparer {

int ecrireFichier(const std::string& chemin, const std::string& texte) {
    const int fd = open(chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    if (!commun::ecrireTout(fd, texte.data(), texte.data() + texte.size())) {
        const int e = errno;
        close(fd);
        return e;
    }
    return close(fd) == 0 ? 0 : errno;
}

int publierLaClasse(const Classe& classe, const Fichiers& fichiers, std::ostream& out,
                    std::ostream& err) {
    ecrireGrille(out, classe);
    ecrireLesEchecs(out, classe);
    const std::pair<const std::string&, std::string (*)(const Classe&)> sorties[] = {
        {fichiers.junit, enJunit},
        {fichiers.json, enJson},
        {fichiers.csv, enCsv},
        {fichiers.html, enHtml}};
    for (const auto& [chemin, former] : sorties) {
        if (chemin.empty()) continue;
        if (const int e = ecrireFichier(chemin, former(classe)); e != 0) {
            commun::signaler(err, NOM, commun::Probleme::echecSysteme,
                             "écriture de « " + chemin + " » : " + std::strerror(e));
            return commun::STATUT_ECHEC_SYSTEME;
        }
    }
    const bool echec = std::any_of(classe.bilans.begin(), classe.bilans.end(), enEchec);
    return echec ? STATUT_DIFFERENCE : STATUT_ACCORD;
}

}  // namespace comparer
