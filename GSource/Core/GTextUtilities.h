// Text helpers shared by every subsystem: substring replacement, the escapes of the special
// characters in documents, name checks, line endings and the repair of text bytes that are not
// UTF-8. Texts are UTF-8 byte strings.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// Replaces every occurrence of `find`, left to right; the search goes on after the inserted
// replacement, so a replacement that contains `find` is not replaced again. An empty text or
// an empty `find` leaves the text unchanged.
std::string ReplaceAll(std::string text, std::string find, std::string replacement);

// The characters that documents store as entities, in this order: degree, micro, plus-minus
// (each one UTF-8 character), and their entities "&#176;", "&#181;", "&#177;". Entry i of one
// list belongs to entry i of the other. The text-editing dialogs offer the same characters.
const std::vector<std::string>& GetSpecialCharacters();
const std::vector<std::string>& GetSpecialCharacterEntities();

// Each special character to its entity, and back.
std::string EncodeSpecialCharacters(std::string text);
std::string DecodeSpecialCharacters(std::string text);

// The text as the document stream holds it inside an element: "&", CR, LF and "<" become
// "&#38;", "&#13;", "&#10;" and "&#60;", so the text keeps its one line and cannot end its
// element early.
std::string EscapeStreamText(std::string_view text);

// The entity of "Z", which EscapeStreamText never writes but UnescapeStreamText reads: a
// column's text cells write so the "Z" of anything that would read as a cell's mark.
inline constexpr std::string_view kStreamEntityOfZ = "&#90;";

// Undo EscapeStreamText, the second also EncodeSpecialCharacters, in one pass from the left,
// so that an escaped "&" is never read as the start of another entity; "&#90;" reads as "Z" too
// (a column's text cells write a "Z" so where it would read as a cell's mark). Any other "&"
// stays as it is: texts written before "&" was escaped read as they were written.
std::string UnescapeStreamText(const std::string& text);
std::string UnescapeStreamTextAndSpecialCharacters(const std::string& text);

// True when the name holds a colon (the separator of qualified names) or a double quote.
bool HasIllegalNameCharacter(std::string name);

// Every CR LF, lone CR and lone LF becomes one CR LF; nothing else changes.
std::string NormalizeLineEndings(std::string text);

// How many bytes of the text are "\r" or "\n", counted eight bytes at a time.
std::size_t CountLineEndBytes(std::string_view text);
// How many bytes of the text are "\n", counted eight bytes at a time.
std::size_t CountLineFeeds(std::string_view text);
// Where the text goes on after `count` more "\n" from `at`; the text's size when it holds
// fewer. Eight bytes at a time, so that many short lines are passed over quickly.
std::size_t FindAfterLineFeeds(std::string_view text, std::size_t at, std::size_t count);

// The fields of a line split at every single tab, empty fields kept: a line of n tabs has n + 1
// fields.
std::vector<std::string_view> SplitAtTabs(std::string_view line);

// Reads up to the next LF; on success every CR and LF left in the line is removed. The last
// line of a stream that ends without LF still reads; at the end of the stream the answer is
// false.
bool ReadTextLine(std::istream& stream, std::string& line);

// Whether every byte belongs to a well-formed UTF-8 sequence.
bool IsValidUtf8(const std::string& bytes);
// The bytes as valid UTF-8: well-formed UTF-8 sequences are kept, and every other byte is taken
// as Windows-1252, so texts written on Windows keep their accents.
std::string ToValidUtf8(const std::string& bytes);
// The same, handing back the very string when it is valid UTF-8 already (no copy).
std::string ToValidUtf8(std::string&& bytes);
