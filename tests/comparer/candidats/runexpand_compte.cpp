// A runexpand that makes d copies for the digit d, not d + 1.
#include <cctype>
#include <iostream>
#include <string>

int main() {
    std::string mot;
    if (!(std::cin >> mot)) {
        std::cerr << "runexpand: entrée vide\n";
        return 2;
    }
    std::string resultat;
    for (std::size_t i = 0; i < mot.size();) {
        if (i + 1 < mot.size() && mot[i] >= '0' && mot[i] <= '9') {
            resultat.append(static_cast<std::size_t>(mot[i] - '0'), mot[i + 1]);
            i += 2;
        } else {
            resultat += mot[i++];
        }
    }
    std::cout << resultat << "---->" << resultat;
    return 1;
}
