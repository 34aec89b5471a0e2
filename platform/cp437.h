#pragma once
// Code page 437: the byte each console cell holds, and its Unicode form.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The glyph shown for a cell: 0 as a blank, 1-31 and 127 as the PC symbols,
// 255 as a no-break space.
char32_t Cp437ToUnicode(std::uint8_t code);

// The CP437 byte (128-255) for a character CP437 has, or -1. Plain ASCII and
// the control-code symbols are not mapped, so typed bytes 0-127 stay as typed.
int UnicodeToCp437(char32_t ch);

void AppendUtf8(std::string& out, char32_t ch);

// Bytes above 127 become their UTF-8 form; the rest are copied unchanged.
std::string Cp437TextToUtf8(std::string_view text);

// Codes 0-31 and 127: written as text they would act, so they are shown as
// the screen's pictures.
inline bool IsControlByte(std::uint8_t code) { return code < 32 || code == 127; }

// The length of the UTF-8 sequence that the byte starts; 0 for a byte that
// starts none.
std::size_t Utf8LengthOf(std::uint8_t lead);
// The code point of a complete sequence, or -1 when it is overlong or a
// surrogate or beyond Unicode.
long DecodeUtf8(std::string_view sequence);
// The length of the well-formed UTF-8 character that the text starts, and
// its code point; 0 when the text starts none.
std::size_t Utf8CharacterAt(std::string_view text, long& codePoint);
// The CP437 form of UTF-8 text; false when a character has none or the
// text is not UTF-8.
bool Utf8TextToCp437(std::string_view text, std::string& cp437);
// The CP437 form of text to be shown: "?" for each character CP437 lacks
// and for each byte that starts no UTF-8 sequence.
std::string Utf8TextToCp437Shown(std::string_view text);

}  // namespace platform
