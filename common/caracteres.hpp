#pragma once

// Character classes by ASCII code: bytes above 127 (accented letters among
// them) belong to none of them.

// 1 when c is one of '0'..'9', 0 otherwise.
inline int chiffre(char c) { return c >= '0' && c <= '9' ? 1 : 0; }

// 1 when c is one of 'a'..'z', 0 otherwise.
inline int minuscule(char c) { return c >= 'a' && c <= 'z' ? 1 : 0; }

// 1 when c is one of 'A'..'Z', 0 otherwise.
inline int majuscule(char c) { return c >= 'A' && c <= 'Z' ? 1 : 0; }

// White space as the C library's isspace sees it in the "C" locale: ' ' and
// '\t', '\n', '\v', '\f', '\r', the codes 9 to 13.
inline bool estBlanc(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
