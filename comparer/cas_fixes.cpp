// The worked examples and edge cases of each exercise, as inputs only.
#include "comparer/generateurs.hpp"

namespace comparer {

// The row of -2147483648 gives seven sums of -4294967296 and one diagonal of 0: distinct in 64
// bits, but all 0 once wrapped to 32. The grid starting 1 2 3 2 3 1 fails on one diagonal only, 9
// against 6.
std::vector<std::string> casSquarecheck() {
    return {
        "2 7 6 9 5 1 4 3 8",
        "2 7 6\n9 5 1\n4 3 8\n",
        "1 2 3 4 5 6 7 8 9",
        "4 9 2 3 5 7 8 1 6",
        "5 5 5 5 5 5 5 5 5",
        "-3 2 1 4 0 -4 -1 -2 3",
        "1 2 3 2 3 1 3 1 2",
        "0 0 1 0 3 2 1 2 2",
        "+2 7 6 9 5 1 4 3 8",
        "2147483647 2147483647 2147483647 2147483647 2147483647 2147483647 2147483647 "
        "2147483647 2147483647",
        "-2147483648 -2147483648 0 -2147483648 0 -2147483648 0 -2147483648 -2147483648",
        "2 7 6 9 5 1 4 3 8 abc",
        "",
        "2 7 6 9 5 1 4 3\n",
        "2 7 6 9 x 1 4 3 8"};
}

// In 1 8 6 7 5 3 4 2 9 the rows make 15 but the columns 12, 15 and 18; in 2 4 9 6 8 1 7 3 5 only
// one diagonal, 24, is off.
std::vector<std::string> casNormcheck() {
    return {"2 7 6 9 5 1 4 3 8",
            "4\n9\n2\n3\n5\n7\n8\n1\n6\n",
            "1 2 3 4 5 6 7 8 9",
            "5 5 5 5 5 5 5 5 5",
            "1 2 3 2 3 1 3 1 2",
            "1 8 6 7 5 3 4 2 9",
            "2 4 9 6 8 1 7 3 5",
            "0 1 2 3 4 5 6 7 8",
            "2 -7 6 9 5 1 4 3 8",
            "2 7 10 9 5 1 4 3 8",
            "2147483647 2147483647 2147483647 1 2 3 4 5 6",
            " \n",
            "2 7 6 9 5"};
}

// The split literals stop an escape from swallowing the digit 2 after it, and the explicit length
// 4 keeps the text after the NUL byte.
std::vector<std::string> casRunexpand() {
    return {"3a",
            "a3b2c\n",
            "A2B",
            "0x",
            "9z",
            "ab3",
            "12",
            "34a",
            "3-",
            "x!",
            "5",
            "-a",
            "a-b",
            "\xc3\xa9"
            "2\xc3",
            std::string("a\0"
                        "2b",
                        4),
            " \n\t abc def",
            std::string(100, 'k') + "9q",
            "",
            " \t\r\n"};
}

// 2+3*4-5= gives 15 from left to right but 9 with the usual precedence, so it tells the two orders
// apart.
std::vector<std::string> casStepcalc() {
    return {"7=",      "=5=",   "2+3*4-5=", "2+3=",     "ab 3 + 4 - 1 =",
            "1+2/3=",  "1+23=", "2\t+3*4=", "1-2*0=",   "9*9*9*9*9*9*9*9=",
            "1234=",   "12+3=", "1+2=+3=",  "1+\n2*3=", "1+++=",
            "1+\n\n=", " \n ",  "\t",       "+-=abc\n", "2+3*4"};
}

// In ASCII, / comes just before 0 and : just after 9, which probes both ends of a digit test.
// 2147483648 is one past the largest 32-bit int.
std::vector<std::string> casDigitloop() {
    return {"352",  "495\n",      "594",         "0",          "111",        "999",
            "12",   "007",        "+594",        "1000",       "1234",       "-352",
            "-111", "2147483647", "-2147483648", " \n\t42abc", "5/",         "50:",
            "",     "abc",        "-",           "2147483648", "21474836470"};
}

// Lloyd and LLoyd differ only in the case of the second letter; Lee comes with and without its
// newline.
std::vector<std::string> casPhonecode() {
    return {"Robert\n",    "Tymczak\n",     "Pfister\n",
            "Gutierrez\n", "Jackson\n",     "Lee\n",
            "Anna\n",      "Bbbb\n",        "Aaron\n",
            "bcd\n",       "abcd\n",        "aeiou\n",
            "AEIOUY\n",    "Mississippi\n", "Lloyd\n",
            "LLoyd\n",     "Hello world\n", "R2D2\n",
            "352\n",       "111\n",         "\n",
            " x\n",        "Lee",           "Rob",
            "x",           "caf\xc3\xa9\n", ""};
}

// The inputs without -1 end early or on a word, and 7 -1 abc 3 has text after it. Rising and
// falling runs would make a chain of an unbalanced search tree.
std::vector<std::string> casTreedriver() {
    return {"5 3 8 -1",
            "5\n8\n-1\n",
            "-1",
            "3 3 -1",
            "0 -4 -1",
            "7 -1 abc 3",
            "1 2 3 4 5 -1",
            "5 4 3 2 1 -1",
            "2147483647 -2147483648 -1",
            "",
            "5 3",
            "5 trois -1"};
}

}  // namespace comparer
