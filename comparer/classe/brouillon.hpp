#pragma once
#include <string>

namespace comparer {

// A scratch folder for the compiled programs, gone with it. Its owner holds
// a lock on it for its life; at the start, the scratch folders that no
// living comparer holds any more (one was killed) are removed.
class Brouillon {
  public:
    Brouillon();
    ~Brouillon();
    Brouillon(const Brouillon&) = delete;
    Brouillon& operator=(const Brouillon&) = delete;
    const std::string& chemin() const { return chemin_; }
    int erreur() const { return erreur_; }  // of mkdtemp, when chemin() is empty

  private:
    std::string chemin_;
    int erreur_ = 0;
    int verrou_ = -1;  // the folder, open and locked
};

}  // namespace comparer
