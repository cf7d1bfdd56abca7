/*
 * Takes a list and a table each from init through one use to clear, printing to standard output.
 */
#include <iostream>

#include "lists/suite_lettres.hpp"
#include "table/casiers.hpp"

int main() {
    SuiteLettres s;
    init_suite_lettres(&s);
    for (char c : {'a', 'b', 'c'}) ajouter_en_queue_suite_lettres(&s, c);
    imprimer_suite_lettres(&s);
    clear_suite_lettres(&s);

    TableCasiers t;
    init_table(&t, nullptr);
    std::cout << rechercher_table(&t, 1.0) << '\n';
    clear_table(&t);
}
