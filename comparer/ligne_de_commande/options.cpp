/*
 * Turns the command line into a Requete and writes the help. The first argument settles the mode
 * before the options are read, because optionDe accepts only the rows that apply in that mode.
 * lireOptions and lireLaSuite share the index i: the loop leaves it on "--" or at the end, and in
 * candidate mode the words after "--" become the command. An empty optional means success; a
 * string is the message for the user, and o may then be partly filled.
 */
#include "comparer/ligne_de_commande/options.hpp"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "comparer/sorties/publication.hpp"
#include "comparer/sorties/retours.hpp"
#include "comparer/statuts.hpp"
#include "comparer/texte/octets.hpp"
#include "comparer/texte/shell.hpp"

namespace comparer {

namespace {

std::string nomsDesProgrammes() {
    std::string noms;
    for (const Modele& m : modeles())
        noms += (noms.empty() ? "" : ", ") + std::string(m.nom);
    return noms;
}

// The option's row, when the mode has such an option.
const Option* optionDe(const std::string& nom, Requete::Mode mode) {
    // The shift brings the mode's bit down to the lowest place. A row whose modes are 0, such as
    // --version, never matches here, and --classe matches only after --fusionner, since its row
    // carries the merge's bit alone.
    for (const Option& option : options())
        if (nom == option.nom && (option.modes >> static_cast<unsigned>(mode) & 1U) != 0)
            return &option;
    return nullptr;
}

// Where a report's path goes, when the option names a report.
std::string* rapportDe(const std::string& nom, Requete& o) {
    // The pointer leads into o.fichiers itself: the caller stores the path through it, and it is
    // valid no longer than o.
    for (const Format& format : FORMATS)
        if (nom == format.option) return &(o.fichiers.*format.chemin);
    return nullptr;
}

// A candidate's command given without "--" before it: the same line with
// it, to be typed again.
std::string sansTirets(const std::vector<std::string>& arguments, std::size_t i) {
    // With the arguments P ./a x and i at 1, the line becomes NOM P -- ./a x, which enShell then
    // writes out.
    std::vector<std::string> corrige = {std::string(NOM)};
    corrige.insert(corrige.end(), arguments.begin(),
                   arguments.begin() + static_cast<std::ptrdiff_t>(i));
    corrige.emplace_back("--");
    corrige.insert(corrige.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i),
                   arguments.end());
    return "la commande du candidat vient après « -- » : " + enShell(corrige);
}

// The options after the mode's own words, from i up to "--" or the end.
std::optional<std::string> lireLaSuite(const std::vector<std::string>& arguments,
                                       std::size_t& i, Requete& o) {
    for (; i < arguments.size() && arguments[i] != "--"; ++i) {
        const std::string& nom = arguments[i];
        const Option* option = optionDe(nom, o.mode);
        // A row without an argument word needs poser to be set. The two rows that lack it, help
        // and version, have no mode bit, so they are not found here.
        if (option != nullptr && option->argument == nullptr) {
            option->cible.poser(o);
            continue;
        }
        std::string* rapport = option == nullptr ? rapportDe(nom, o) : nullptr;
        if (option == nullptr && rapport == nullptr) {
            // Only a candidate's line ends in a command, so in that mode a word with no leading
            // dash, even an empty one, is taken for its start.
            if (o.mode == Requete::Mode::candidat && nom.rfind('-', 0) != 0)
                return sansTirets(arguments, i);
            return "option inconnue : " + citerDansUneLigne(nom);
        }
        // A "--" is refused as a value, so that a forgotten value does not swallow the separator
        // before the command.
        if (i + 1 >= arguments.size() || arguments[i + 1] == "--")
            return "valeur attendue après " + nom;
        // Moves i onto the value; the loop's own step then goes past it.
        const std::string& valeur = arguments[++i];
        if (option != nullptr) {
            if (auto probleme = lireLaValeur(nom, valeur, option->cible, o))
                return probleme;
        } else if (valeur.empty()) {
            return "valeur invalide pour " + nom + " : « »";
        } else {
            *rapport = valeur;
        }
    }
    return {};
}

}  // namespace

std::optional<std::string> lireOptions(const std::vector<std::string>& arguments,
                                       Requete& o) {
    if (arguments.empty() || arguments[0] == "--") {
        return "programme attendu : " + nomsDesProgrammes();
    }
    std::size_t i = 1;
    if (arguments[0] == "--classe") {
        o.mode = Requete::Mode::classe;
        if (arguments.size() < 2 || arguments[1].empty())
            return "dossier attendu après --classe";
        o.classe = arguments[1];
        i = 2;
    } else if (arguments[0] == "--fusionner") {
        o.mode = Requete::Mode::fusion;
        // The parts end at the first word that begins with two dashes, which is left for
        // lireLaSuite.
        for (; i < arguments.size() && arguments[i].rfind("--", 0) != 0; ++i)
            o.parts.push_back(arguments[i]);
        if (o.parts.empty()) return "fichiers JSON attendus après --fusionner";
    } else {
        o.modele = trouverModele(arguments[0]);
        if (o.modele == nullptr) {
            return "programme inconnu : " + citerDansUneLigne(arguments[0]) + " (" +
                   nomsDesProgrammes() + ")";
        }
    }
    if (auto probleme = lireLaSuite(arguments, i, o)) return probleme;
    if (o.mode != Requete::Mode::candidat) {
        if (i < arguments.size()) return "pas de commande avec " + arguments[0];
        // Before any candidate runs: what the caller put at the reports'
        // paths.
        reperer(o.fichiers);
        if (auto probleme = verifierLesRetours(o.fichiers.retours, o.classe))
            return probleme;
        return verifierLesChemins(o.fichiers, o.classe, o.parts);
    }
    // True both when "--" is absent, i being the size, and when it is the last word. For P -- ./a,
    // i is 1 and the command starts at index 2.
    if (i + 1 >= arguments.size()) return "commande attendue après « -- »";
    o.commande.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                      arguments.end());
    reperer(o.fichiers);
    return verifierLesChemins(o.fichiers);
}

namespace {

// The help's lines of one group: the option and its argument in a column,
// then what it does, with its default.
void aiderSur(std::ostream& out, Option::Groupe groupe, const Requete& d) {
    constexpr std::size_t COLONNE = 22;
    for (const Option& option : options()) {
        if (option.groupe != groupe) continue;
        std::string debut = option.nom;
        if (option.argument != nullptr) debut += std::string(" ") + option.argument;
        // The max keeps a long entry whole, where resize to the column alone would cut it.
        // "--delai-compilation MS" fills the 22 exactly, so the space written after the column is
        // what parts it from its text.
        debut.resize(std::max(debut.size(), COLONNE), ' ');
        out << "  " << debut << ' ' << option.aide(d) << '\n';
    }
}

}  // namespace

void aider(std::ostream& out) {
    // Nothing sets this Requete, so its initial values are what the help prints as defaults.
    const Requete d;
    out << "usage : comparer PROGRAMME [OPTIONS] -- COMMANDE [ARGUMENTS...]\n"
           "        comparer --classe DOSSIER [OPTIONS] [RAPPORTS] [--tranche K/N]\n"
           "        comparer --fusionner PART.json... [--classe DOSSIER [OPTIONS]] "
           "[RAPPORTS]\n"
           "\n"
           "Essaie la COMMANDE (une solution de l'exercice PROGRAMME, lancée sans "
           "shell)\n"
           "sur les cas fixes de l'exercice puis sur des essais tirés au hasard, contre "
           "le\n"
           "modèle ; à la première différence, réduit l'entrée et la montre.\n"
           "Avec --classe, chaque dossier de DOSSIER est un élève, et ses solutions "
           "sont\n"
           "PROGRAMME, PROGRAMME.py, PROGRAMME.c ou PROGRAMME.cpp ; la grille va sur "
           "la\n"
           "sortie. --fusionner fait les rapports de la classe à partir des parts, et,\n"
           "avec --classe, y cherche les entrées qui font échouer plusieurs "
           "solutions.\n"
           "\n"
           "PROGRAMME : "
        << nomsDesProgrammes() << "\n\noptions :\n";
    aiderSur(out, Option::Groupe::general, d);
    out << "avec --classe :\n";
    aiderSur(out, Option::Groupe::classe, d);
    out << "rapports (une classe d'un élève pour un seul candidat) :\n";
    for (const Format& format : FORMATS) out << "  " << format.option << " F";
    out << "\n"
           "\n"
           "statut : 0 tous identiques, 1 une différence (ou une solution qui ne "
           "compile pas),\n"
           "2 mauvais usage, 3 échec du système\n";
}

}  // namespace comparer
