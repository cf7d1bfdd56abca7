#pragma once
#include <string>

#include "comparer/bilan/bilan.hpp"

namespace comparer {

// JUnit XML: a testsuite per learner, a testcase per exercise.
std::string enJunit(const Classe& classe);

}  // namespace comparer
