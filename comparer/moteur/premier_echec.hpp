#pragma once
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace comparer {

// The first failure of the system among workers that run at once: once
// one is noted, no more work is started, and the first reason given is the
// one said.
class PremierEchec {
  public:
    void noter(std::optional<std::string> raison = {}) {
        const std::lock_guard<std::mutex> garde(verrou_);
        if (!raison_) raison_ = std::move(raison);
        survenu_ = true;
    }
    bool survenu() const { return survenu_; }
    std::optional<std::string> raison() const {
        const std::lock_guard<std::mutex> garde(verrou_);
        return raison_;
    }

  private:
    mutable std::mutex verrou_;
    std::atomic<bool> survenu_{false};
    std::optional<std::string> raison_;
};

}  // namespace comparer
