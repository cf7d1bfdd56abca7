#pragma once
#include <cstddef>
#include <streambuf>
#include <string>
#include <utility>

// A source that gives one byte per refill: every byte is at the end of a
// block, so a reader that keeps a character across refills shows it.
class UnOctetALaFois : public std::streambuf {
  public:
    explicit UnOctetALaFois(std::string octets) : octets_(std::move(octets)) {}

  protected:
    int_type underflow() override {
        if (position_ >= octets_.size()) return traits_type::eof();
        char* c = octets_.data() + position_++;
        setg(c, c, c + 1);
        return traits_type::to_int_type(*c);
    }

  private:
    std::string octets_;
    std::size_t position_ = 0;
};
