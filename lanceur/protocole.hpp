#pragma once
#include <optional>

#include "lanceur/lanceur.hpp"

// Requests and results between comparer and its runner, over a stream
// socket: each message is its length, then its fields. Sent with
// MSG_NOSIGNAL, so that a peer gone is an error, not SIGPIPE.

namespace lanceur {

// The most files lent with one request.
constexpr std::size_t MAXIMUM_DESCRIPTEURS = 16;

// false when the peer is gone or the write fails.
bool envoyer(int fd, const Demande& demande);
bool envoyer(int fd, const Resultat& resultat);

// Empty at the end of the stream, on a failed read or a malformed message,
// or when arreter() says so after a signal interrupted the wait.
std::optional<Demande> recevoirDemande(int fd);
std::optional<Resultat> recevoirResultat(int fd, bool (*arreter)() = nullptr);

}  // namespace lanceur
