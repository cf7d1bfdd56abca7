#pragma once
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <streambuf>

#include "common/echec.hpp"

// Stream buffers straight on a file descriptor, read and written in large
// blocks, with no synchronisation with C stdio. A failed read or write throws
// with the system's reason, so that neither can pass for the end of the input
// or for success.

namespace commun {

constexpr std::size_t TAILLE_TAMPON = std::size_t{1} << 16;

class TamponEntree : public std::streambuf {
  public:
    // avantLecture, when set, is flushed before each read of the descriptor,
    // so that what the program wrote is out before it waits for more input.
    TamponEntree(int fd, std::ostream* avantLecture)
        : fd_(fd), avantLecture_(avantLecture) {}

  protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (finAtteinte_) return traits_type::eof();
        if (avantLecture_ != nullptr) avantLecture_->flush();
        ssize_t lus = 0;
        do {
            lus = ::read(fd_, tampon_, sizeof tampon_);
        } while (lus < 0 && errno == EINTR);
        if (lus < 0) throw ErreurLecture(std::strerror(errno));
        if (lus == 0) {
            // The end stays the end: a terminal is not asked a second time.
            finAtteinte_ = true;
            return traits_type::eof();
        }
        setg(tampon_, tampon_, tampon_ + lus);
        return traits_type::to_int_type(*gptr());
    }

  private:
    int fd_;
    std::ostream* avantLecture_;
    bool finAtteinte_ = false;
    char tampon_[TAILLE_TAMPON];
};

class TamponSortie : public std::streambuf {
  public:
    explicit TamponSortie(int fd) : fd_(fd) { setp(tampon_, tampon_ + sizeof tampon_); }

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
            ecrireTout(s, s + n);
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
        setp(tampon_, tampon_ + sizeof tampon_);
        ecrireTout(debut, fin);
    }

    void ecrireTout(const char* debut, const char* fin) {
        while (debut < fin) {
            const ssize_t ecrits =
                ::write(fd_, debut, static_cast<std::size_t>(fin - debut));
            if (ecrits < 0 && errno == EINTR) continue;
            if (ecrits <= 0)
                throw ErreurEcriture(std::strerror(ecrits < 0 ? errno : EIO));
            debut += ecrits;
        }
    }

    int fd_;
    char tampon_[TAILLE_TAMPON];
};

}  // namespace commun
