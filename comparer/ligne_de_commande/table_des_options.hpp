#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "comparer/moteur/requete.hpp"

namespace comparer {

// One option of the command line. Each is written once, in the table that
// the parse, the help and the help's test walk.
struct Option {
    enum class Groupe {
        general,  // in the help's options
        classe,   // in the help's options of a class
        usage,    // in the usage lines alone
    };
    // Where its value goes: one of these.
    struct Cible {
        std::uint64_t Requete::*nombre = nullptr;  // a number within its bounds
        std::uint64_t minimum = 0;
        std::uint64_t maximum = 0;
        std::string Requete::*texte = nullptr;  // a text, not empty
        // A value with a rule of its own: what is wrong with it, or nothing.
        std::optional<std::string> (*lire)(const std::string& valeur,
                                           Requete& o) = nullptr;
        void (*poser)(Requete& o) = nullptr;  // a flag, with no value
    };
    const char* nom;
    const char* argument;  // its value's word in the help; nullptr: no value
    Groupe groupe;
    // One bit for each Requete::Mode where it applies; none for an option
    // that is a whole command line of its own (--help, --version).
    unsigned modes;
    Cible cible;
    std::string (*aide)(const Requete& defauts);  // its help, with its default
};

// Every option but the reports' (FORMATS), in the order of the help.
std::span<const Option> options();

// Sets the value of an option that takes one; what is wrong with it, when
// it is not one.
std::optional<std::string> lireLaValeur(const std::string& nom, const std::string& valeur,
                                        const Option::Cible& c, Requete& o);

}  // namespace comparer
