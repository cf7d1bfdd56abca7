#pragma once
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <span>
#include <streambuf>

#include "common/echec.hpp"

// Stream buffers straight on a file descriptor, read and written in large
// blocks, with no synchronisation with C stdio. A failed read or write throws
// with the system's reason, so that neither can pass for the end of the input
// or for success. The blocks are given by the caller, so that they need not
// live on the stack.

namespace commun {

constexpr std::size_t TAILLE_TAMPON = std::size_t{1} << 16;

// The system call that writes, as a parameter so that a test can give its
// results (a short write, a failure).
using Ecriture = ssize_t (*)(int, const void*, std::size_t);

// Writes all of [debut, fin) to fd, retrying on EINTR and after a short
// write; false, with errno set, when a write fails or writes nothing.
inline bool ecrireTout(int fd, const char* debut, const char* fin,
                       Ecriture ecrire = ::write) {
    while (debut < fin) {
        const ssize_t ecrits = ecrire(fd, debut, static_cast<std::size_t>(fin - debut));
        if (ecrits < 0 && errno == EINTR) continue;
        if (ecrits <= 0) {
            if (ecrits == 0) errno = EIO;
            return false;
        }
        debut += ecrits;
    }
    return true;
}

class TamponEntree : public std::streambuf {
  public:
    // avantLecture, when set, is flushed before each read of the descriptor,
    // so that what the program wrote is out before it waits for more input.
    TamponEntree(int fd, std::span<char> bloc, std::ostream* avantLecture)
        : fd_(fd), bloc_(bloc), avantLecture_(avantLecture) {}

    // Gives back to the descriptor what was read from it and not taken:
    // on a seekable input (a regular file, a block device) the offset is put
    // just after the last byte taken, so that the next reader of the file
    // starts there. Nothing can be given back to a pipe or a terminal, and a
    // seek that fails changes nothing of what the program did.
    void rendreLeReste() {
        const auto reste = egptr() - gptr();
        if (reste > 0 && ::lseek(fd_, -static_cast<off_t>(reste), SEEK_CUR) >= 0) {
            setg(eback(), egptr(), egptr());
        }
    }

  protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (finAtteinte_) return traits_type::eof();
        if (avantLecture_ != nullptr) avantLecture_->flush();
        ssize_t lus = 0;
        do {
            lus = ::read(fd_, bloc_.data(), bloc_.size());
        } while (lus < 0 && errno == EINTR);
        if (lus < 0) throw ErreurLecture(std::strerror(errno));
        if (lus == 0) {
            // The end stays the end: a terminal is not asked a second time.
            finAtteinte_ = true;
            return traits_type::eof();
        }
        setg(bloc_.data(), bloc_.data(), bloc_.data() + lus);
        return traits_type::to_int_type(*gptr());
    }

  private:
    int fd_;
    std::span<char> bloc_;
    std::ostream* avantLecture_;
    bool finAtteinte_ = false;
};

class TamponSortie : public std::streambuf {
  public:
    TamponSortie(int fd, std::span<char> bloc, Ecriture ecrire = ::write)
        : fd_(fd), bloc_(bloc), ecrire_(ecrire) {
        setp(bloc_.data(), bloc_.data() + bloc_.size());
    }

  protected:
    int_type overflow(int_type c) override {
        vider();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    int sync() override {
        vider();
        return 0;
    }

    // A piece that fills the buffer goes out in one write after what the
    // buffer holds, without being copied.
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        const auto place = epptr() - pptr();
        if (n <= place) {
            std::memcpy(pptr(), s, static_cast<std::size_t>(n));
            pbump(static_cast<int>(n));
        } else {
            vider();
            envoyer(s, s + n);
        }
        return n;
    }

  private:
    // Writes what the buffer holds, all of it, and empties the buffer, even
    // when the write fails: bytes that could not be written are not tried
    // again.
    void vider() {
        const char* debut = pbase();
        const char* fin = pptr();
        setp(bloc_.data(), bloc_.data() + bloc_.size());
        envoyer(debut, fin);
    }

    void envoyer(const char* debut, const char* fin) {
        if (!ecrireTout(fd_, debut, fin, ecrire_))
            throw ErreurEcriture(std::strerror(errno));
    }

    int fd_;
    std::span<char> bloc_;
    Ecriture ecrire_;
};

// The error stream's buffer: it gathers a line and writes it whole, in one
// write, at its newline or when flushed, so that the lines of two programs
// on one terminal or log never mix. It never throws: when stderr itself
// fails, there is nowhere left to say so, and the status already tells.
class TamponErreur : public std::streambuf {
  public:
    TamponErreur(int fd, std::span<char> bloc) : fd_(fd), bloc_(bloc) {}

  protected:
    // No put area: every character comes through here, so that a newline is
    // seen where it is put.
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        const char caractere = traits_type::to_char_type(c);
        xsputn(&caractere, 1);
        return c;
    }

    std::streamsize xsputn(const char* s, std::streamsize n) override {
        for (std::streamsize i = 0; i < n; ++i) {
            if (longueur_ == bloc_.size()) vider();
            bloc_[longueur_++] = s[i];
            if (s[i] == '\n') vider();
        }
        return n;
    }

    int sync() override {
        vider();
        return 0;
    }

  private:
    void vider() {
        ecrireTout(fd_, bloc_.data(), bloc_.data() + longueur_);
        longueur_ = 0;
    }

    int fd_;
    std::span<char> bloc_;
    std::size_t longueur_ = 0;
};

}  // namespace commun
