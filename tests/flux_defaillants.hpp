#pragma once
#include <streambuf>
#include <string>

#include "common/echec.hpp"

// Stream buffers that fail the way a device does, for the in-process tests of
// the failure path.

// Delivers its bytes, then fails as a device with an input error would.
class EntreeDefaillante : public std::streambuf {
  public:
    explicit EntreeDefaillante(std::string avant) : avant_(std::move(avant)) {
        setg(avant_.data(), avant_.data(), avant_.data() + avant_.size());
    }

  protected:
    int_type underflow() override { throw commun::ErreurLecture("Input/output error"); }

  private:
    std::string avant_;
};

// Takes capacite bytes, then fails as a full disk does; or, sansRaison, the
// way a plain stream buffer fails, by refusing the byte.
class SortieDefaillante : public std::streambuf {
  public:
    explicit SortieDefaillante(std::size_t capacite, bool sansRaison = false)
        : capacite_(capacite), sansRaison_(sansRaison) {}

    const std::string& recu() const { return recu_; }

  protected:
    int_type overflow(int_type c) override {
        if (recu_.size() >= capacite_) {
            if (sansRaison_) return traits_type::eof();
            throw commun::ErreurEcriture("No space left on device");
        }
        recu_ += traits_type::to_char_type(c);
        return c;
    }

  private:
    std::size_t capacite_;
    bool sansRaison_;
    std::string recu_;
};
