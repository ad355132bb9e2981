// Text rules of the prompts, independent of frames: word boundaries and the checks
// and normalisation of integer and string prompts.
#pragma once

#include <string>

namespace vesk {

// A word starts where a space is followed by something else.
bool IsWordStart(const std::string& text, int pos);
// One word left from pos (at least one character), stopping at word starts or 0.
int WordLeft(const std::string& text, int pos);
// One word right from pos (at least one character), stopping at word starts or the end.
int WordRight(const std::string& text, int pos);

// Control characters and 127 never go into a string prompt; otherwise a character fits
// while the text is shorter than max_length (not checked with check_only).
bool StringPromptAccepts(int length, int max_length, char ch, bool check_only);

// Digits, and "-" when negative values are allowed. Unless check_only, the character
// must also make sense at pos of text: "-" only at the start of a text that has none,
// nothing before a leading "-", no leading zero.
bool IntegerPromptAccepts(const std::string& text, int pos, int min_value, char ch, bool check_only);

// Drops leading zeros (also after a minus sign; a lone "0" stays) and replaces a text
// beyond the limits by the limit.
std::string NormalizeIntegerText(const std::string& text, int min_value, int max_value);

// The value of an integer prompt's text; 0 while there is no digit yet.
int IntegerTextValue(const std::string& text);

}  // namespace vesk
