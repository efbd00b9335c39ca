// Texts shortened to the width they are drawn in, so that a table cell or header never shows a
// number cut into another number, nor a name cut off without a sign of it. The width of a text
// is asked of a callback, so that the screen and the printer each measure in their own font.
#pragma once

#include <functional>
#include <string>

// The width a text takes when drawn, in the same units as the room it must fit.
using GTextWidth = std::function<int(const std::string&)>;

// The value's display text in the given digits and format (NumberToText) when it fits the
// room. Otherwise the rendering of the value with fewer decimal places or fewer
// significant figures, in fixed or exponent form, that fits and shows the most of the value: the
// finest last digit (never finer than the own text's: a narrower room shows no figure the full
// width does not), then the own text's form (fixed or exponent), then the shortest text. A rendering that shows no non-zero digit of a value whose own text shows
// one is never chosen: it would read as zero; nor one of fewer than 3 significant figures (or
// the own text's, when fewer): it would read alike for different values. When no rendering fits, the text of
// kNumberDoesNotFit, a mark that is no number. A value that is not finite gives its own (empty)
// text.
std::string NumberTextToFit(double value, int digits, int format, int room,
                            const GTextWidth& width);

// The text when it fits the room; otherwise its longest beginning (whole characters, blanks at
// its end dropped) that fits with an ellipsis (kTextCutMark) after it, or the ellipsis alone.
std::string ShortenedTextToFit(const std::string& text, int room, const GTextWidth& width);

// A column's name for a header of the given room: the long name when it fits, else the short
// name, else the short name shortened as ShortenedTextToFit does.
std::string NameToFit(const std::string& longName, const std::string& shortName, int room,
                      const GTextWidth& width);
