#pragma once
#include <iosfwd>
#include <optional>
#include <string>

#include "comparer/bilan/bilan.hpp"
#include "comparer/moteur/equipe.hpp"
#include "comparer/moteur/evaluation.hpp"
#include "comparer/moteur/requete.hpp"

// What the start and the end of an evaluation mean for comparer's status,
// in both modes.

namespace comparer {

// Why --memoire is too small for the model itself to run, with the least
// that works (the model's own program, installed beside the runner, run on
// its first worked example): every candidate would fail under it. Only a
// limit below 64 MiB is tried; empty when it is enough.
std::optional<std::string> memoireTropPetite(const Requete& o);

// Why the runs cannot be contained here: /proc is that of another PID
// namespace than comparer's (comparer as pid 1 of a namespace of its own,
// with the machine's /proc), where the sandbox and the protections of the
// runs would find other processes than those they name. Empty when it is
// comparer's own, or when nothing is run (a merge without its class).
std::optional<std::string> procDUnAutreEspace(const Requete& o);

// A class of strangers is graded in a sandbox, or outside one only when
// the teacher says so: the default there requires the sandbox.
Isolement isolementDeLaClasse(Isolement demande);

// Starts the equipe's first runner, saying on err when the sandbox could
// not be made. Empty when it runs; otherwise comparer's status: 2 when the
// sandbox was required and cannot be made (for a class, the line says how
// to grade without one and what that gives away), 3 when no runner can
// start, STATUT_INTERROMPU when arreter() said to stop during the start.
std::optional<int> demarrerLesEssais(Equipe& equipe, Isolement isolement,
                                     bool (*arreter)(), std::ostream& err,
                                     bool enClasse = false);

// What graded the class, when and where: comparer's version, the date and
// time of now (ISO 8601, local time with its offset), the machine's name.
void marquerLaClasse(Classe& classe);

// comparer's status when the evaluation did not finish: interrupted by a
// signal, or the system failing it (said on err). Empty when it finished.
std::optional<int> statutSiInachevee(const Evaluation& e, std::ostream& err);

}  // namespace comparer
